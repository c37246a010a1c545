// The listing of the keyword's places in each read, made in the same pass
// as the read's scan (scan_text), so that the block path need not read the
// block again to find them; and the block search that takes the places
// listed instead of searching for them again.
#pragma once

#include "block_find.h"
#include "simd.h"
#include "text_scan.h"

#include <cstddef>
#include <cstdint>

// The places of the keyword in one read, as offsets from its first byte.
struct hit_list {
    const block_finder *find;  // the keyword and its plan; nullptr: none is listed
    uint32_t *at;              // offsets of the places, ascending
    size_t cap;
    size_t count;
    size_t listed_to;          // every place that starts before this offset is listed
    size_t next;               // the first of at[] the block search has not passed over yet
};

// The room for the places of a read that the programs ask for: one in 256
// bytes of the largest read. A keyword more common than that (in short lines that all hold it)
// fills the list, and the block search finds the places past it itself.
size_t hit_room_for_reads();

// Memory for a list of room places (raw_buffer_get), held by its owner for
// the run; false when there is none. hits.find is nullptr until set.
bool open_hit_list(hit_list &hits, size_t room);
void close_hit_list(hit_list &hits);

// scan_text over p[0, n), and also every place h where the keyword lies
// whole in the bytes before the first 0x1A, up to hits.cap of them;
// hits.find is not nullptr. A keyword that holds a 0x1A may also have
// places across it listed: find_listed takes no place that runs past its
// to, and the lines it searches end before the 0x1A.
size_t scan_and_list(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape,
                     hit_list &hits);

// The kernel that scans part of a tile and lists the keyword's places in it
// in one pass, which scan_and_list takes at AVX2 when the bare test is not
// asked for; at other levels, its plain twin, the form it is tested against
// (scan_and_list itself never runs the twin).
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

// find_in_block, taking the places that hits lists for the read that begins
// at base instead of searching for them again; from only moves forward from
// one call to the next. With hits nullptr, find_in_block itself.
const uint8_t *find_listed(const block_finder &search, hit_list *hits, const uint8_t *base, const uint8_t *from,
                           const uint8_t *to);
