// The list of the keyword's places in each read, made by the read's scan
// (scan_text) in the same pass, and the block search that takes the places
// listed instead of searching for them again. The whole protocol of the
// list is here: the switch that starts the listing, a read's list begun
// and filled, and the search that takes it.
#pragma once

#include "block_find.h"
#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

// The places of the keyword in one read, as offsets from its first byte.
struct hit_list {
    const block_finder *find;  // the keyword and its plan, once listing
    bool listing;              // the switch: the scans of the reads list the places (start_listing)
    bool read_listed;          // the latest read's places are listed (its scan was listing)
    bool full;                 // no room is left: places from listed_to on are not listed
    uint32_t *at;              // offsets of the places, ascending
    size_t cap;
    size_t count;
    size_t listed_to;          // every place that starts before this offset is listed
    size_t next;               // the first of at[] that the block search has not passed over yet
};

// The room for the places of a read that the programs ask for: one in 256
// bytes of the largest read. A keyword more common than that (in short lines
// that all hold it) fills the list, and the block search finds the places
// past it itself.
size_t hit_room_for_reads();

// Memory for a list of room places (raw_buffer_get), held by its owner for
// the run; false when there is none. It is not listing yet.
bool open_hit_list(hit_list &hits, size_t room);
void close_hit_list(hit_list &hits);

// From the next read's scan on, the scans list the places of find, which
// must stay where it is for the run.
void start_listing(hit_list &hits, const block_finder &find);

// For the scan: the list of a read of n bytes begun, empty. True when the
// read's places are to be listed.
bool begin_read_list(hit_list &hits, size_t n);

// The place at added to the list; false, and the list full from at on, when
// there is no room.
inline bool add_place(hit_list &hits, size_t at)
{
    if (hits.count == hits.cap) {
        hits.listed_to = at;
        hits.full = true;
        return false;
    }
    hits.at[hits.count++] = uint32_t(at);
    return true;
}

// The list as it was at a mark, for a scan that takes back what it listed.
struct hit_list_mark {
    size_t count;
    size_t listed_to;
    bool full;
};

inline hit_list_mark mark_of(const hit_list &hits)
{
    return {hits.count, hits.listed_to, hits.full};
}

inline void back_to_mark(hit_list &hits, const hit_list_mark &mark)
{
    hits.count = mark.count;
    hits.listed_to = mark.listed_to;
    hits.full = mark.full;
}

// The places of the keyword that start in p[from, to) and end by p[limit],
// searched for and added, until the list is full.
void list_places(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t limit, kernel_choice k);

// find_in_block, taking the places that hits lists for the read that begins
// at base instead of searching for them again, where the read was listed.
const uint8_t *find_listed(const block_finder &search, hit_list &hits, const uint8_t *base, const uint8_t *from,
                           const uint8_t *to, kernel_choice k);
