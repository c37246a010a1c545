#include "hit_list.h"

#include "byte_ops.h"
#include "byte_masks.h"
#include "simd_kernels.h"
#include "../platform/raw_io.h"

namespace {

// The places of the keyword that start in [from, to) and end by limit,
// added to the list; false once it is full (listed_to is then the first
// place left out).
bool list_hits_plain(hit_list &hits, const uint8_t *p, size_t from, size_t to, size_t limit)
{
    const block_finder &s = *hits.find;
    const size_t m = s.keyword_len;
    const size_t end = to + m - 1 < limit ? to + m - 1 : limit;
    for (size_t at = from; at < to;) {
        const uint8_t *h = find_in_block(s, p + at, p + end);
        if (h == nullptr)
            break;
        at = size_t(h - p);
        if (hits.count == hits.cap) {
            hits.listed_to = at;
            return false;
        }
        hits.at[hits.count++] = uint32_t(at);
        ++at;
    }
    return true;
}

// The plain twin of the fused kernels, the form they are tested against,
// step for step: every start of a step is compared whole. The fused kernel
// at AVX2 is its specialisation (simd_kernels.h); SSE2 has none, and takes
// the twin.
template <simd_level L>
fused_scan scan_and_find_at(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to, size_t n)
{
    const block_finder &s = *hits.find;
    const size_t m = s.keyword_len;
    const size_t first_count = hits.count, first_listed_to = hits.listed_to;
    uint64_t line_feeds = 0;
    bool ended = false, full = !listing;
    size_t i = from;
    for (; to - i >= 64 && n - i >= 64 + m - 1; i += 64) {
        for (size_t at = i; at < i + 64; ++at) {
            line_feeds += p[at] == '\n';
            ended |= p[at] == END_OF_TEXT;
            if (full || std::memcmp(p + at, s.keyword, m) != 0)
                continue;
            if (hits.count == hits.cap) {
                hits.listed_to = at;
                full = true;
                continue;
            }
            hits.at[hits.count++] = uint32_t(at);
        }
    }
    if (ended) {
        hits.count = first_count;
        hits.listed_to = first_listed_to;
        return {from, 0};
    }
    listing = !full;
    return {i, line_feeds};
}

// Whether the scan of a read takes the fused kernel at a level: not its
// plain twin, which costs more than the scan and the search one after the
// other, so that the twin stays out of the DOS program.
constexpr bool fused_kernel_at(simd_level level)
{
    return level_built(level) == SIMD_AVX2;
}

#if LSIFT_VECTOR_FORMS

// The candidates of a step are the starts where the plan's two (or three)
// bytes match, each compared whole.
template <bool THIRD>
TARGET_AVX2 fused_scan scan_and_find_avx2(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to,
                                          size_t n)
{
    const block_finder &s = *hits.find;
    const size_t m = s.keyword_len;
    const __m256i lf = _mm256_set1_epi8('\n'), eot = _mm256_set1_epi8(char(END_OF_TEXT));
    const __m256i rare = _mm256_set1_epi8(char(s.keyword[s.rare_at]));
    const __m256i other = _mm256_set1_epi8(char(s.keyword[s.other_at]));
    const __m256i third = _mm256_set1_epi8(char(s.keyword[s.third_at]));
    const size_t first_count = hits.count, first_listed_to = hits.listed_to;
    __m256i counters = _mm256_setzero_si256(), ends = _mm256_setzero_si256();
    bool full = !listing;
    size_t i = from;
    // The loads of the last start of a step end at i + 63 + m - 1 < n. A
    // tile is at most 64 steps of 64 bytes: no byte counter passes 128.
    for (; to - i >= 64 && n - i >= 64 + m - 1; i += 64) {
        const uint8_t *q = p + i;
        __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q));
        __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32));
        counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(x, lf));  // a match is -1
        counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(y, lf));
        ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
        __m256i lo = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + s.rare_at)), rare),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + s.other_at)), other));
        __m256i hi = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32 + s.rare_at)), rare),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32 + s.other_at)), other));
        if constexpr (THIRD) {
            lo = _mm256_and_si256(
                lo, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + s.third_at)), third));
            hi = _mm256_and_si256(
                hi, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32 + s.third_at)), third));
        }
        __m256i any = _mm256_or_si256(lo, hi);
        if (!_mm256_testz_si256(any, any) && !full) {
            uint64_t mask = uint64_t(uint32_t(_mm256_movemask_epi8(lo))) | uint64_t(uint32_t(_mm256_movemask_epi8(hi))) << 32;
            for (; mask != 0; mask &= mask - 1) {
                size_t at = i + size_t(lowest_bit(mask));
                if (!bytes_equal(p + at, s.keyword, m))
                    continue;
                if (hits.count == hits.cap) {
                    hits.listed_to = at;
                    full = true;
                    break;
                }
                hits.at[hits.count++] = uint32_t(at);
            }
        }
    }
    if (!_mm256_testz_si256(ends, ends)) {
        hits.count = first_count;
        hits.listed_to = first_listed_to;
        return {from, 0};
    }
    listing = !full;
    return {i, sum_counters_avx2(counters)};
}

template <>
TARGET_AVX2 fused_scan scan_and_find_at<SIMD_AVX2>(hit_list &hits, bool &listing, const uint8_t *p, size_t from,
                                                   size_t to, size_t n)
{
    return hits.find->third_too ? scan_and_find_avx2<true>(hits, listing, p, from, to, n)
                                : scan_and_find_avx2<false>(hits, listing, p, from, to, n);
}

#endif

} // namespace

fused_scan scan_and_find(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to, size_t n,
                         simd_level level)
{
    return level_built(level) == SIMD_AVX2 ? scan_and_find_at<SIMD_AVX2>(hits, listing, p, from, to, n)
                                           : scan_and_find_at<SIMD_PLAIN>(hits, listing, p, from, to, n);
}

namespace {

// The scan of one tile with its places listed: in one pass by the fused
// kernel at AVX2 without the bare test; else (SSE2, plain, the bare test
// asked for, or the steps the kernel left) the scan and then the search of
// the tile while it is in the cache: the plain twin of the fused kernel
// costs more than that, so only the tests call it (scan_and_find). listing
// turns false once the list is full.
tile_scan scan_and_list_tile(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to, size_t n,
                             uint8_t byte_before, bool want_bare, bool count, simd_level level)
{
    tile_scan fused = {0, false, from};
    if (fused_kernel_at(level) && !want_bare) {
        fused_scan f = scan_and_find_at<SIMD_AVX2>(hits, listing, p, from, to, n);
        fused = {f.line_feeds, false, f.done};
    }
    const size_t rest = fused.stop;
    if (rest == to)
        return fused;
    tile_scan t = scan_tile(p, rest, to, byte_before, want_bare, count, level);
    if (listing)
        listing = list_hits_plain(hits, p, rest, t.stop < to ? t.stop : to, t.stop < to ? t.stop : n);
    return {fused.line_feeds + t.line_feeds, t.bare, t.stop};
}

} // namespace

size_t hit_room_for_reads()
{
    return READ_MOST / 256;
}

bool open_hit_list(hit_list &hits, size_t room)
{
    // Room for one more, as a request for none may be refused.
    hits = {nullptr, static_cast<uint32_t *>(raw_buffer_get((room + 1) * sizeof(uint32_t))), room, 0, 0, 0};
    return hits.at != nullptr;
}

void close_hit_list(hit_list &hits)
{
    raw_buffer_release(hits.at);
    hits.at = nullptr;
}

size_t scan_and_list(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape,
                     hit_list &hits)
{
    shape = {0, false, false};
    window_count w = {0, 0};
    bool listing = true;
    hits.count = 0;
    hits.listed_to = n;
    hits.next = 0;
    for (size_t from = 0; from < n; from += TILE) {
        size_t to = n - from < TILE ? n : from + TILE;
        tile_scan t = scan_and_list_tile(hits, listing, p, from, to, n, byte_before, scan.bare, scan.count, scan.simd);
        if (!add_tile(shape, w, scan.window, t, from, to))
            return t.stop;
    }
    return n;
}

const uint8_t *find_listed(const block_finder &search, hit_list *hits, const uint8_t *base, const uint8_t *from,
                           const uint8_t *to)
{
    if (hits == nullptr)
        return find_in_block(search, from, to);
    const size_t m = search.keyword_len;
    if (from < base) {
        // Places that start before the listed bytes.
        const uint8_t *until = size_t(to - base) > m - 1 ? base + (m - 1) : to;
        const uint8_t *h = find_in_block(search, from, until);
        if (h != nullptr)
            return h;
        from = base;
    }
    const uint8_t *listed_to = base + hits->listed_to;
    if (from < listed_to) {
        while (hits->next < hits->count && base + hits->at[hits->next] < from)
            ++hits->next;
        if (hits->next < hits->count) {
            const uint8_t *h = base + hits->at[hits->next];
            return h + m <= to ? h : nullptr;
        }
        from = listed_to;
    }
    return find_in_block(search, from, to);
}
