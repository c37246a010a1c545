// The scan a read's bytes get before they are delivered: where the first
// 0x1A ends the input and the shape of the lines up to there, in one pass,
// so that the line buffer need not walk the block again to count its lines
// or to find one over the limit. Vector forms beside the plain one; every
// level gives the same answers.
#pragma once

#include "simd.h"

#include <cstddef>
#include <cstdint>

struct text_shape {
    uint64_t line_feeds;  // LF bytes (scan_request.count)
    bool bare_line_feed;  // some LF comes without a CR right before it (looked for on request)
    bool long_stretch;    // some whole window, windows tiled from the first byte, holds no LF
};

// What the scan looks for beyond the 0x1A.
struct scan_request {
    size_t window;  // the windows of long_stretch, a multiple of 4096
    bool bare;      // look for LFs without CR too
    simd_level simd;
    // Count the LFs. Without it (and without bare) a form that would pay
    // for the count may make line_feeds only tell which tiles hold one,
    // which long_stretch needs; the line numbers are then found by reading
    // the input again (line_buffer.h).
    bool count;
};

// How many bytes of p[0, n) come before the first 0x1A (n when there is
// none), and in shape the shape of those bytes. byte_before is the byte
// delivered just before p[0] (any byte but CR when there was none).
size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape);

// The parts scan_text is made of, for a scan that gathers more in the same
// pass (scan_and_list, hit_list.h): the bytes go tile by tile from p[0].

constexpr uint8_t END_OF_TEXT = 0x1A;
// A tile: the bytes one vector scan covers (the AVX2 forms sum their byte
// counters once a tile, the SSE2 form every 2,048 bytes), and the stretch
// the listing searches while it is in the cache.
constexpr size_t TILE = 4096;

struct tile_scan {
    uint64_t line_feeds;
    bool bare;
    size_t stop;  // offset of the first 0x1A, or the end of the bytes scanned
};

// The scan of p[from, to), all or the rest of one tile; byte_before as for
// scan_text, count as scan_request's.
tile_scan scan_tile(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count,
                    simd_level level);

// The window of long_stretch that the tiles are filling.
struct window_count {
    uint64_t line_feeds;  // LFs in it so far
    size_t bytes;         // its bytes so far
};

// Adds the tile p[from, to), scanned as t, to shape. False when t stopped
// at a 0x1A: the scan ends there.
bool add_tile(text_shape &shape, window_count &w, size_t window, const tile_scan &t, size_t from, size_t to);
