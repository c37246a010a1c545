// One pass over each read finds the 0x1A that ends the input, the shape of
// the lines before it and, once the hit list is listing, the keyword's
// places, so that no later stage reads the block again.
#pragma once

#include "hit_list.h"
#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

struct text_shape {
    uint64_t line_feeds;  // LF bytes (scan_request.count)
    bool bare_line_feed;  // some LF comes without a CR right before it (looked for on request)
    bool long_stretch;    // some whole window, windows tiled from the first byte, holds no LF
};

// What the scan looks for beyond the 0x1A.
struct scan_request {
    size_t window;  // the windows of long_stretch, a multiple of TILE
    bool bare;      // look for LFs without CR too
    // Without count (and bare), line_feeds may only tell which tiles hold
    // an LF; the line numbers are then found by reading the input again.
    bool count;
};

constexpr uint8_t END_OF_TEXT = 0x1A;
// The bytes one vector scan covers: the AVX2 forms sum their byte counters
// once a tile (SSE2 twice), and the listing finds the tile still in cache.
constexpr size_t TILE = 4096;

// Returns the bytes of p[0, n) before the first 0x1A; byte_before is the
// byte delivered before p[0] (not CR when none). A listing hits (may be
// nullptr) gets the keyword's places there, up to its room; places across
// the 0x1A do no harm, as no line searched reaches it.
size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape,
                 hit_list *hits, kernel_choice k);

struct tile_shape {
    uint64_t line_feeds;  // as text_shape's, for the bytes before stop
    bool bare;
    size_t stop;          // offset of the first 0x1A, or the end of the bytes scanned
};

// The scan of p[from, to), within one tile, as scan_text makes it.
tile_shape scan_tile(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count,
                    kernel_choice k);

struct pass_found {
    uint64_t line_feeds;     // the LFs before stop, with count; without, some number
    uint64_t tiles_with_lf;  // bit j: the pass's tile j holds an LF before stop
    size_t stop;             // the end of the bytes it covered
    bool bare;               // with scan_request.bare: an LF before stop comes without a CR right before it
};

// One bit of tiles_with_lf per tile.
constexpr size_t PASS_TILES = 64;

// Scans and lists a stretch of at most PASS_TILES tiles from a tile's start
// at once, in steps of 64 bytes while a whole step and its keyword bytes lie
// in p[0, n). A tile holding a 0x1A is left whole to the scan after it (stop
// is its start, the list as before it); a form without a pass does nothing.
pass_found listing_pass(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n, const scan_request &scan,
                        uint8_t byte_before, kernel_choice k);

// A plan that looks for the rarest byte alone is listed by the pass, as a
// byte search of its own over each read costs more than its compare there.
bool has_listing_pass(kernel_choice k, bool bare);
