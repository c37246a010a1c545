// The keyword's places in each read, listed by the read's scan so that the
// block search need not look for them again. The list's whole protocol is
// here.
#pragma once

#include "block_find.h"
#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

// Offsets from the read's first byte.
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

// One place in 256 bytes of the largest read: a commoner keyword fills the
// list, and the block search finds the places past it itself.
size_t hit_room_for_reads();

// False when there is no memory. The list is not listing yet.
bool open_hit_list(hit_list &hits, size_t room);
void close_hit_list(hit_list &hits);

// From the next read on; find must stay where it is for the run.
void start_listing(hit_list &hits, const block_finder &find);

// True when the read's places are to be listed.
bool begin_read_list(hit_list &hits, size_t n);

// False, and the list full from at on, when there is no room.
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

// Adds the places that start in p[from, to) and end by p[limit], until the
// list is full.
void list_places(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t limit, kernel_choice k);

// find_in_block, taking the places listed for the read that begins at base
// where it was listed.
const uint8_t *find_listed(const block_finder &search, hit_list &hits, const uint8_t *base, const uint8_t *from,
                           const uint8_t *to, kernel_choice k);
