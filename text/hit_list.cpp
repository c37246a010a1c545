/*
 * Lists where a keyword starts in each read and later answers block searches from that list.
 * begin_read_list resets it, list_places fills it in ascending order, and find_listed walks it
 * with a cursor, searching the bytes themselves wherever the list does not reach.
 */
#include "hit_list.h"

#include "../platform/raw_io.h"

size_t hit_room_for_reads()
{
    return READ_MOST / 256;
}

bool open_hit_list(hit_list &hits, size_t room)
{
    // Room for one more, as a request for none may be refused.
    hits = {nullptr, false, false, false, static_cast<uint32_t *>(raw_buffer_get((room + 1) * sizeof(uint32_t))),
            room, 0, 0, 0};
    return hits.at != nullptr;
}

void close_hit_list(hit_list &hits)
{
    raw_buffer_release(hits.at);
    hits.at = nullptr;
}

void start_listing(hit_list &hits, const block_finder &find)
{
    hits.find = &find;
    hits.listing = true;
}

bool begin_read_list(hit_list &hits, size_t n)
{
    // Taken once per read, so a start_listing in the middle of a read does not make its unlisted
    // places count as listed.
    hits.read_listed = hits.listing;
    hits.full = false;
    hits.count = 0;
    hits.listed_to = n;
    hits.next = 0;
    return hits.read_listed;
}

void list_places(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t limit, kernel_choice k)
{
    const block_finder &s = *hits.find;
    const size_t m = s.keyword_len;
    // A place that starts at to - 1 ends m - 1 bytes past to: with m 5 and to 100, the search may
    // reach 104.
    const size_t end = to + m - 1 < limit ? to + m - 1 : limit;
    for (size_t at = from; at < to;) {
        const uint8_t *h = find_in_block(s, p + at, p + end, k);
        if (h == nullptr)
            return;
        at = size_t(h - p);
        if (!add_place(hits, at))
            return;
        // One byte on, not m, so overlapping places are listed too: "aa" in "aaa" gives 0 and 1.
        ++at;
    }
}

const uint8_t *find_listed(const block_finder &search, hit_list &hits, const uint8_t *base, const uint8_t *from,
                           const uint8_t *to, kernel_choice k)
{
    if (!hits.read_listed)
        return find_in_block(search, from, to, k);
    const size_t m = search.keyword_len;
    if (from < base) {
        // A place that starts before base ends before base + m - 1, so this search cannot return
        // one that starts in the read.
        const uint8_t *until = size_t(to - base) > m - 1 ? base + (m - 1) : to;
        const uint8_t *h = find_in_block(search, from, until, k);
        if (h != nullptr)
            return h;
        from = base;
    }
    const uint8_t *listed_to = base + hits.listed_to;
    if (from < listed_to) {
        // The block path searches forwards; one that starts further back
        // takes the cursor back.
        while (hits.next > 0 && base + hits.at[hits.next - 1] >= from)
            --hits.next;
        while (hits.next < hits.count && base + hits.at[hits.next] < from)
            ++hits.next;
        if (hits.next < hits.count) {
            const uint8_t *h = base + hits.at[hits.next];
            // The places ascend, so when this one runs past to, no later one fits either.
            return h + m <= to ? h : nullptr;
        }
        from = listed_to;
    }
    return find_in_block(search, from, to, k);
}
