// The scan a read's bytes get before they are delivered: where the first
// 0x1A ends the input and, on request, the shape of the lines up to there,
// in one pass, so that the read loop need not walk the block again to count
// its lines.
#pragma once

#include "simd.h"

#include <cstddef>
#include <cstdint>

struct text_shape {
    uint64_t line_feeds;  // LF bytes
    bool bare_line_feed;  // some LF comes without a CR right before it (looked for on request)
    bool long_stretch;    // some whole window, windows tiled from the first byte, holds no LF
};

// How many bytes of p[0, n) come before the first 0x1A (n when there is
// none), and in shape the shape of those bytes. byte_before is the byte
// delivered just before p[0] (any byte but CR when there was none). window
// is a multiple of 4096.
size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, size_t window, bool want_bare,
                 simd_level level, text_shape &shape);
