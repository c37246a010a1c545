// The scan a read's bytes get before they are delivered: where the first
// 0x1A ends the input and the shape of the lines up to there, in one pass,
// so that the line buffer need not walk the block again to count its lines
// or to find one over the limit. Vector forms beside the plain one; every
// level gives the same answers.
#pragma once

#include "block_find.h"
#include "simd.h"

#include <cstddef>
#include <cstdint>

struct text_shape {
    uint64_t line_feeds;  // LF bytes
    bool bare_line_feed;  // some LF comes without a CR right before it (looked for on request)
    bool long_stretch;    // some whole window, windows tiled from the first byte, holds no LF
};

// What the scan looks for beyond the 0x1A.
struct scan_request {
    size_t window;  // the windows of long_stretch, a multiple of 4096
    bool bare;      // look for LFs without CR too
    simd_level simd;
};

// The keyword's places found in the same pass as the scan, so that the
// block path need not read the block again to find them.
struct hit_list {
    const block_finder *find;  // the keyword and its plan; nullptr: none is listed
    uint32_t *at;              // offsets of the places from p, ascending
    size_t cap;
    size_t count;
    size_t listed_to;          // every place that starts before this offset is listed
};

// The places a scan listed, for find_in_block; base: the p of that scan.
inline found_hits hits_of_read(const hit_list &hits, const uint8_t *base)
{
    return {base, hits.at, hits.count, base + hits.listed_to, 0};
}

// How many bytes of p[0, n) come before the first 0x1A (n when there is
// none), and in shape the shape of those bytes. byte_before is the byte
// delivered just before p[0] (any byte but CR when there was none). With
// hits and hits->find, also every place h where the keyword lies whole in
// those bytes, up to hits->cap of them.
size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape,
                 hit_list *hits = nullptr);

// The kernel that scans part of a tile and lists the keyword's places in it
// in one pass, which scan_text takes at AVX2 when the bare test is not
// asked for; at other levels its plain twin, the form it is tested against.
// In steps of 64 bytes from from, while a whole step lies in [from, to) and
// the keyword's bytes of its last start lie in p[0, n): covers the starts
// and bytes of [from, done), returns done and the LFs there, and adds the
// places that start there to hits. listing: places are still listed; false
// on return once the list is full (listed_to is then the first place left
// out). A 0x1A in the steps leaves it all to the plain forms: done is from,
// and the list as it was.
struct fused_scan {
    size_t done;
    uint64_t line_feeds;
};

fused_scan scan_and_find(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to, size_t n,
                         simd_level level);

// Last LF in [from, to), nullptr when there is none.
const uint8_t *last_line_feed(const uint8_t *from, const uint8_t *to, simd_level level);
