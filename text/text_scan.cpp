#include "text_scan.h"

#include "byte_ops.h"
#include "byte_masks.h"
#include "simd_kernels.h"

namespace {

constexpr uint8_t END_OF_TEXT = 0x1A;
constexpr size_t TILE = 4096;  // bytes between two sums of the vector byte counters
constexpr size_t HEAD = 32;    // first bytes of a scan, which look back at byte_before

struct tile_scan {
    uint64_t line_feeds;
    bool bare;
    size_t stop;  // offset of the first 0x1A, or the end of the bytes scanned
};

tile_scan scan_plain(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare)
{
    tile_scan t = {0, false, to};
    for (size_t i = from; i < to; ++i) {
        if (p[i] == END_OF_TEXT) {
            t.stop = i;
            return t;
        }
        if (p[i] == '\n') {
            ++t.line_feeds;
            t.bare |= want_bare && (i == 0 ? byte_before : p[i - 1]) != '\r';
        }
    }
    return t;
}

// The vector forms scan p[from, to) with from >= 1 (the bare test reads one
// byte back) and at most TILE bytes. They only tell that a 0x1A is there:
// the tile is then scanned again byte by byte.
struct vector_scan {
    uint64_t line_feeds;
    bool bare;
    bool ended;  // a 0x1A is among the bytes
};

#if LSIFT_SSE2

TARGET_SSE2 uint64_t sum_counters_sse2(__m128i counters)
{
    __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return uint64_t(_mm_cvtsi128_si32(sums)) + uint64_t(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

TARGET_SSE2 vector_scan scan_sse2(const uint8_t *p, size_t from, size_t to, bool want_bare)
{
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), eot = _mm_set1_epi8(char(END_OF_TEXT));
    __m128i bare = _mm_setzero_si128(), ends = _mm_setzero_si128();
    vector_scan v = {0, false, false};
    size_t i = from;
    while (to - i >= 16) {
        // At most 128 steps, so that no byte counter passes 255.
        size_t steps = (to - i) / 16 < 128 ? (to - i) / 16 : 128;
        __m128i counters = _mm_setzero_si128();
        for (size_t k = 0; k < steps; ++k, i += 16) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            __m128i is_lf = _mm_cmpeq_epi8(x, lf);
            counters = _mm_sub_epi8(counters, is_lf);  // a match is -1
            ends = _mm_or_si128(ends, _mm_cmpeq_epi8(x, eot));
            if (want_bare) {
                __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i - 1));
                bare = _mm_or_si128(bare, _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), is_lf));
            }
        }
        v.line_feeds += sum_counters_sse2(counters);
    }
    tile_scan tail = scan_plain(p, i, to, 0, want_bare);
    v.line_feeds += tail.line_feeds;
    v.bare = tail.bare || _mm_movemask_epi8(bare) != 0;
    v.ended = tail.stop < to || _mm_movemask_epi8(ends) != 0;
    return v;
}

#endif

#if LSIFT_AVX2

TARGET_AVX2 uint64_t sum_counters_avx2(__m256i counters)
{
    __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
    __m128i pair = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return uint64_t(uint32_t(_mm_cvtsi128_si32(pair))) + uint64_t(uint32_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(pair, pair))));
}

TARGET_AVX2 vector_scan scan_avx2(const uint8_t *p, size_t from, size_t to, bool want_bare)
{
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
    const __m256i eot = _mm256_set1_epi8(char(END_OF_TEXT));
    __m256i counters = _mm256_setzero_si256(), bare = _mm256_setzero_si256(), ends = _mm256_setzero_si256();
    size_t i = from;
    // A tile is at most 64 steps of 64 bytes: no byte counter passes 128.
    if (want_bare) {
        for (; to - i >= 64; i += 64) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
            __m256i x_before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i - 1));
            __m256i y_before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 31));
            __m256i x_lf = _mm256_cmpeq_epi8(x, lf), y_lf = _mm256_cmpeq_epi8(y, lf);
            counters = _mm256_sub_epi8(counters, x_lf);  // a match is -1
            counters = _mm256_sub_epi8(counters, y_lf);
            ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
            bare = _mm256_or_si256(bare, _mm256_andnot_si256(_mm256_cmpeq_epi8(x_before, cr), x_lf));
            bare = _mm256_or_si256(bare, _mm256_andnot_si256(_mm256_cmpeq_epi8(y_before, cr), y_lf));
        }
    } else {
        for (; to - i >= 64; i += 64) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(x, lf));  // a match is -1
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(y, lf));
            ends = _mm256_or_si256(ends, _mm256_or_si256(_mm256_cmpeq_epi8(x, eot), _mm256_cmpeq_epi8(y, eot)));
        }
    }
    vector_scan v = {sum_counters_avx2(counters), false, false};
    tile_scan tail = scan_plain(p, i, to, 0, want_bare);
    v.line_feeds += tail.line_feeds;
    v.bare = tail.bare || !_mm256_testz_si256(bare, bare);
    v.ended = tail.stop < to || !_mm256_testz_si256(ends, ends);
    return v;
}

#endif

bool vector_scan_into(vector_scan &v, const uint8_t *p, size_t from, size_t to, bool want_bare, simd_level level)
{
#if LSIFT_AVX2
    if (level == SIMD_AVX2) {
        v = scan_avx2(p, from, to, want_bare);
        return true;
    }
#endif
#if LSIFT_SSE2
    if (level >= SIMD_SSE2) {
        v = scan_sse2(p, from, to, want_bare);
        return true;
    }
#endif
    (void)v, (void)p, (void)from, (void)to, (void)want_bare, (void)level;
    return false;
}

tile_scan scan_tile(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, simd_level level)
{
#if LSIFT_STRING_OPS
    if (STRING_INSTRUCTIONS_SERVE) {
        text_tile_scan t = scan_tile_by_strings(p, from, to, byte_before, want_bare);
        return {t.line_feeds, t.bare, t.stop};
    }
#endif
    size_t head = from == 0 ? (to < HEAD ? to : HEAD) : from;
    tile_scan t = scan_plain(p, from, head, byte_before, want_bare);
    if (t.stop < head || head == to)
        return t;
    vector_scan v;
    if (!vector_scan_into(v, p, head, to, want_bare, level) || v.ended) {
        tile_scan rest = scan_plain(p, head, to, byte_before, want_bare);
        return {t.line_feeds + rest.line_feeds, t.bare || rest.bare, rest.stop};
    }
    return {t.line_feeds + v.line_feeds, t.bare || v.bare, to};
}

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
// step for step: every start of a step is compared whole.
fused_scan scan_and_find_plain(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to, size_t n)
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

#if LSIFT_AVX2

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

#endif

// False where no fused vector kernel is built, so that the plain twin,
// which only the tests need there, stays out of the DOS program.
bool fused_at(simd_level level)
{
#if LSIFT_AVX2
    return level == SIMD_AVX2;
#else
    (void)level;
    return false;
#endif
}

} // namespace

fused_scan scan_and_find(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to, size_t n,
                         simd_level level)
{
#if LSIFT_AVX2
    if (level == SIMD_AVX2)
        return hits.find->third_too ? scan_and_find_avx2<true>(hits, listing, p, from, to, n)
                                    : scan_and_find_avx2<false>(hits, listing, p, from, to, n);
#endif
    (void)level;
    return scan_and_find_plain(hits, listing, p, from, to, n);
}

namespace {

// The scan of one tile with its places listed: in one pass where a fused
// vector kernel exists for the level, else the scan and then the search of
// the tile while it is in the cache (the plain twin of the fused kernels
// costs more than that). listing turns false once the list is full.
tile_scan scan_and_list_tile(hit_list &hits, bool &listing, const uint8_t *p, size_t from, size_t to, size_t n,
                             uint8_t byte_before, bool want_bare, simd_level level)
{
    tile_scan fused = {0, false, from};
    if (fused_at(level) && !want_bare) {
        fused_scan f = scan_and_find(hits, listing, p, from, to, n, level);
        fused = {f.line_feeds, false, f.done};
    }
    const size_t rest = fused.stop;
    if (rest == to)
        return fused;
    tile_scan t = scan_tile(p, rest, to, byte_before, want_bare, level);
    if (listing)
        listing = list_hits_plain(hits, p, rest, t.stop < to ? t.stop : to, t.stop < to ? t.stop : n);
    return {fused.line_feeds + t.line_feeds, t.bare, t.stop};
}

} // namespace

size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape,
                 hit_list *hits)
{
    const size_t window = scan.window;
    shape = {0, false, false};
    uint64_t in_window = 0;  // LFs in the window so far
    size_t window_used = 0;  // its bytes so far
    const bool with_hits = hits != nullptr && hits->find != nullptr;
    bool listing = with_hits;
    if (with_hits) {
        hits->count = 0;
        hits->listed_to = n;
    }
    size_t kept = n;
    for (size_t from = 0; from < n; from += TILE) {
        size_t to = n - from < TILE ? n : from + TILE;
        tile_scan t = with_hits ? scan_and_list_tile(*hits, listing, p, from, to, n, byte_before, scan.bare, scan.simd)
                                : scan_tile(p, from, to, byte_before, scan.bare, scan.simd);
        shape.line_feeds += t.line_feeds;
        shape.bare_line_feed |= t.bare;
        if (t.stop < to) {
            kept = t.stop;  // the window it ends is not whole, so not judged
            break;
        }
        in_window += t.line_feeds;
        window_used += to - from;
        if (window_used == window) {
            shape.long_stretch |= in_window == 0;
            in_window = 0;
            window_used = 0;
        }
    }
    if (with_hits) {
        // A place must lie whole before the 0x1A.
        while (hits->count > 0 && hits->at[hits->count - 1] + hits->find->keyword_len > kept)
            --hits->count;
        if (hits->listed_to > kept)
            hits->listed_to = kept;
    }
    return kept;
}

namespace {

const uint8_t *last_line_feed_plain(const uint8_t *from, const uint8_t *to)
{
    while (to > from) {
        if (*--to == '\n')
            return to;
    }
    return nullptr;
}

#if LSIFT_SSE2

// The vector forms go back 16 or 32 bytes at a time; the last stretch,
// shorter than that, is one more load at from, its bytes from to on masked
// off (they were looked at), when the whole is long enough for it.
TARGET_SSE2 const uint8_t *last_line_feed_sse2(const uint8_t *from, const uint8_t *to)
{
    const __m128i lf = _mm_set1_epi8('\n');
    if (to - from < 16)
        return last_line_feed_plain(from, to);
    for (; to - from >= 16; to -= 16) {
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(to - 16)), lf)));
        if (mask != 0)
            return to - 16 + (31 - __builtin_clz(mask));
    }
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)), lf)));
    mask &= (1u << (to - from)) - 1;
    return mask != 0 ? from + (31 - __builtin_clz(mask)) : nullptr;
}

#endif

#if LSIFT_AVX2

TARGET_AVX2 const uint8_t *last_line_feed_avx2(const uint8_t *from, const uint8_t *to)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    if (to - from < 32)
        return last_line_feed_sse2(from, to);
    for (; to - from >= 32; to -= 32) {
        unsigned mask = unsigned(_mm256_movemask_epi8(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(to - 32)), lf)));
        if (mask != 0)
            return to - 32 + (31 - __builtin_clz(mask));
    }
    uint64_t mask = uint32_t(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(from)), lf)));
    mask &= (uint64_t(1) << (to - from)) - 1;
    return mask != 0 ? from + highest_bit(mask) : nullptr;
}

#endif

} // namespace

const uint8_t *last_line_feed(const uint8_t *from, const uint8_t *to, simd_level level)
{
#if LSIFT_STRING_OPS
    if (STRING_INSTRUCTIONS_SERVE)
        return last_line_feed_by_strings(from, to);
#endif
#if LSIFT_AVX2
    if (level == SIMD_AVX2)
        return last_line_feed_avx2(from, to);
#endif
#if LSIFT_SSE2
    if (level >= SIMD_SSE2)
        return last_line_feed_sse2(from, to);
#endif
    (void)level;
    return last_line_feed_plain(from, to);
}
