// The plain twin of the pass that scans and lists at once (listing_pass,
// text/text_scan.h), step for step: every start of a step is compared
// whole. Too slow for the programs, which leave a tile without that pass to
// the scan and then the listing; the tests hold the pass against it.
#pragma once

#include "text/hit_list.h"
#include "text/text_scan.h"

#include <cstring>

inline pass_found listing_pass_twin(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t n, bool want_bare,
                                    uint8_t byte_before)
{
    const block_finder &s = *hits.find;
    const size_t m = s.keyword_len;
    pass_found found = {0, 0, from, false};
    size_t i = from;
    for (int tile = 0;; ++tile) {
        const size_t tile_start = i, tile_end = to - i > TILE ? i + TILE : to;
        const hit_list_mark before = mark_of(hits);
        uint64_t line_feeds = 0;
        bool ended = false, bare = false;
        for (; tile_end - i >= 64 && n - i >= 64 + m - 1; i += 64) {
            for (size_t at = i; at < i + 64; ++at) {
                line_feeds += p[at] == '\n';
                bare |= want_bare && p[at] == '\n' && (at == 0 ? byte_before : p[at - 1]) != '\r';
                ended |= p[at] == END_OF_TEXT;
                if (!hits.full && std::memcmp(p + at, s.keyword, m) == 0)
                    add_place(hits, at);
            }
        }
        if (ended) {
            back_to_mark(hits, before);
            found.stop = tile_start;
            return found;
        }
        found.line_feeds += line_feeds;
        found.tiles_with_lf |= uint64_t(line_feeds != 0) << tile;
        found.bare |= bare;
        found.stop = i;
        if (i < tile_end || i == to)
            return found;
    }
}
