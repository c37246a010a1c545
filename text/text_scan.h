// The scan a read's bytes get before they are delivered: where the first
// 0x1A ends the input and the shape of the lines up to there, in one pass,
// so that the line buffer need not walk the block again to count its lines
// or to find one over the limit; and, once the hit list is listing, the
// keyword's places in the same pass, so that the block path need not read
// the block again to find them. Every form gives the same answers.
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
    // Count the LFs. Without it (and without bare) a form that would pay
    // for the count may make line_feeds only tell which tiles hold one,
    // which long_stretch needs; the line numbers are then found by reading
    // the input again (line_buffer.h).
    bool count;
};

constexpr uint8_t END_OF_TEXT = 0x1A;
// A tile: the bytes one vector scan covers (the AVX2 forms sum their byte
// counters once a tile, the SSE2 form every 2,048 bytes), and the stretch
// the listing searches while it is in the cache.
constexpr size_t TILE = 4096;

// How many bytes of p[0, n) come before the first 0x1A (n when there is
// none), and in shape the shape of those bytes. byte_before is the byte
// delivered just before p[0] (any byte but CR when there was none). With a
// hit list that is listing (start_listing), also every place where the
// keyword lies whole in the bytes before the first 0x1A, up to the list's
// room; a keyword that holds a 0x1A may also have places across it listed:
// find_listed takes no place that runs past its to, and the lines it
// searches end before the 0x1A. hits may be nullptr.
size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape,
                 hit_list *hits, kernel_choice k);

// What the scan of a tile, or of the part of one, found.
struct tile_shape {
    uint64_t line_feeds;  // as text_shape's, for the bytes before stop
    bool bare;
    size_t stop;          // offset of the first 0x1A, or the end of the bytes scanned
};

// The scan of p[from, to), all or the rest of one tile, as scan_text makes
// it; byte_before and count as scan_text's and scan_request's.
tile_shape scan_tile(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count,
                    kernel_choice k);

// What the pass that scans and lists found in a run of tiles.
struct pass_found {
    uint64_t line_feeds;     // the LFs before stop, with count; without, some number
    uint64_t tiles_with_lf;  // bit j: the run's tile j holds an LF before stop
    size_t stop;             // the end of the bytes it covered
    bool bare;               // with scan_request.bare: an LF before stop comes without a CR right before it
};

// The tiles a pass takes at most: one bit of tiles_with_lf each.
constexpr size_t PASS_TILES = 64;

// The pass that scans a run of tiles and lists the keyword's places in it
// at once, which scan_text takes where the form has one (has_listing_pass);
// with scan.bare it also looks for LFs without CR (byte_before as
// scan_text's), and with scan.count it counts the LFs. [from, to) is at most PASS_TILES tiles, from the start
// of one. In steps of 64 bytes from from, while a whole step lies in the
// tile and the keyword's bytes of its last start lie in p[0, n), it covers
// the starts and bytes of [from, stop), returns stop and the LFs there, and
// adds the places that start there to hits while it has room; it goes on to
// the next tile where it covered one whole. A 0x1A in the steps of a tile
// leaves that tile to the scan and listing after it: stop is the tile's
// start, and the list as it was before the tile. A form without such a pass
// does nothing (stop is from).
pass_found listing_pass(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n, const scan_request &scan,
                        uint8_t byte_before, kernel_choice k);

// Whether the form has that pass, for a scan that looks for LFs without CR
// (bare) or one that does not: a plan that looks for the rarest byte alone
// is listed there (block_finder.rare_alone), as a byte search of its own
// over each read costs more than that compare in the pass.
bool has_listing_pass(kernel_choice k, bool bare);
