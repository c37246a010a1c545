/*
 * Finds a keyword in a block and counts its line feeds, in plain, SSE2 or AVX2 form according to
 * the level passed in. plan_block_search picks two keyword offsets, and find_in_block hands them
 * to one of the finders: the vector ones test both bytes at many starts at once, confirm
 * candidates with memcmp and leave the last starts to find_plain. count_line_ends cuts its bytes
 * into tiles, has count_tile count each, and folds the results into windows. Nothing is kept
 * between calls except what the caller holds in block_search.
 */
#include "block_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define LSIFT_SSE2 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LSIFT_AVX2 1
// Compiles single functions for AVX2 while the rest of the build keeps its baseline, so these may
// be called only at level SIMD_AVX2, which best_simd_level gives after asking the CPU.
#define TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace {

// count_tile_avx2 sums its byte counters only once, at its end: 4096 / 32 = 128 additions per
// counter fit in a byte, but a tile of 8192 could reach 256 and wrap to 0.
constexpr size_t TILE = 4096;  // bytes counted between two sums of the byte counters

// The plain form, also the tail of the vector forms: every start whose rare
// byte matches, found with memchr, is compared whole.
const uint8_t *find_plain(const block_search &s, const uint8_t *from, const uint8_t *to)
{
    const size_t m = s.keyword_len;
    // Needs from <= to, because the difference is taken as unsigned.
    if (size_t(to - from) < m)
        return nullptr;
    const uint8_t rare = s.keyword[s.rare_at];
    // p walks over places of the rare byte, not over starts. With 10 bytes, m = 3 and rare_at = 2,
    // it runs from offset 2 to offset 9, which are the starts 0 to 7.
    const uint8_t *p = from + s.rare_at;
    const uint8_t *last = to - m + s.rare_at;  // rare byte of the last start
    while (p <= last) {
        p = static_cast<const uint8_t *>(std::memchr(p, rare, size_t(last - p) + 1));
        if (p == nullptr)
            return nullptr;
        if (std::memcmp(p - s.rare_at, s.keyword, m) == 0)
            return p - s.rare_at;
        // One byte on, not m, since occurrences may overlap.
        ++p;
    }
    return nullptr;
}

struct tile_count {
    uint64_t line_feeds;
    // Stays false when the caller did not ask for bare LFs.
    bool bare;
};

// p[-1] is readable: the bare test looks one byte back.
tile_count count_tile_plain(const uint8_t *p, size_t n, bool want_bare)
{
    tile_count c = {0, false};
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == '\n') {
            ++c.line_feeds;
            // want_bare is tested first, so the byte before is read only when it is needed.
            c.bare |= want_bare && p[i - 1] != '\r';
        }
    }
    return c;
}

#if LSIFT_SSE2

// Bit i of mask stands for start p + i, set when both the rare and the other byte match there. The
// pair is only a filter; memcmp decides.
const uint8_t *find_sse2(const block_search &s, const uint8_t *from, const uint8_t *to)
{
    const size_t m = s.keyword_len;
    if (size_t(to - from) < m)
        return nullptr;
    const uint8_t *last = to - m;
    const __m128i rare = _mm_set1_epi8(char(s.keyword[s.rare_at]));
    const __m128i other = _mm_set1_epi8(char(s.keyword[s.other_at]));
    const uint8_t *p = from;
    // Starts p .. p+15 at once; their loads end at p + 15 + (m - 1) <= to - 1.
    while (last - p >= 15) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s.rare_at));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s.other_at));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, rare), _mm_cmpeq_epi8(y, other))));
        while (mask != 0) {
            const uint8_t *start = p + __builtin_ctz(mask);
            if (std::memcmp(start, s.keyword, m) == 0)
                return start;
            // Clears the lowest set bit. Candidates are thus tried in rising order, and the first
            // one confirmed is the first occurrence.
            mask &= mask - 1;
        }
        p += 16;
    }
    // At most 15 starts remain. If none does, p is last + 1 and only m - 1 bytes are left, which
    // find_plain answers with nullptr.
    return find_plain(s, p, to);
}

// Sums the 16 byte counters, each at most 255 (hence 128 steps per sum).
uint64_t sum_counters_sse2(__m128i counters)
{
    // Gives two sums of eight counters each, at most 8 * 255 = 2040, so the low 32 bits of each
    // half are enough.
    __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return uint64_t(_mm_cvtsi128_si32(sums)) + uint64_t(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

tile_count count_tile_sse2(const uint8_t *p, size_t n, bool want_bare)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    tile_count c = {0, false};
    __m128i bare = _mm_setzero_si128();
    size_t i = 0;
    while (n - i >= 16) {
        // A full tile has 256 steps of 16 bytes, so it takes two rounds, each starting with
        // cleared counters.
        size_t steps = (n - i) / 16 < 128 ? (n - i) / 16 : 128;
        __m128i counters = _mm_setzero_si128();
        for (size_t k = 0; k < steps; ++k, i += 16) {
            __m128i is_lf = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)), lf);
            counters = _mm_sub_epi8(counters, is_lf);  // a match is -1
            if (want_bare) {
                __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i - 1));
                // andnot inverts its first operand: what remains are the LFs whose byte before is
                // not a CR.
                bare = _mm_or_si128(bare, _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), is_lf));
            }
        }
        c.line_feeds += sum_counters_sse2(counters);
    }
    tile_count tail = count_tile_plain(p + i, n - i, want_bare);
    c.line_feeds += tail.line_feeds;
    c.bare = tail.bare || _mm_movemask_epi8(bare) != 0;
    return c;
}

#endif

#if LSIFT_AVX2

TARGET_AVX2 const uint8_t *find_avx2(const block_search &s, const uint8_t *from, const uint8_t *to)
{
    const size_t m = s.keyword_len;
    if (size_t(to - from) < m)
        return nullptr;
    const uint8_t *last = to - m;
    const __m256i rare = _mm256_set1_epi8(char(s.keyword[s.rare_at]));
    const __m256i other = _mm256_set1_epi8(char(s.keyword[s.other_at]));
    const uint8_t *p = from;
    // Starts p .. p+63 at once; their loads end at p + 63 + (m - 1) <= to - 1.
    while (last - p >= 63) {
        const uint8_t *a = p + s.rare_at, *b = p + s.other_at;
        __m256i lo = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(a)), rare),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(b)), other));
        __m256i hi = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + 32)), rare),
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + 32)), other));
        // testz of a value with itself is 1 when all bits are zero, so the 64-bit mask is built
        // only if there is a candidate.
        if (!_mm256_testz_si256(_mm256_or_si256(lo, hi), _mm256_or_si256(lo, hi))) {
            // The cast to uint32_t comes first: movemask returns an int, and a match at start 31
            // would otherwise sign-extend into the upper 32 bits.
            uint64_t mask = uint64_t(uint32_t(_mm256_movemask_epi8(lo))) |
                            uint64_t(uint32_t(_mm256_movemask_epi8(hi))) << 32;
            while (mask != 0) {
                const uint8_t *start = p + __builtin_ctzll(mask);
                if (std::memcmp(start, s.keyword, m) == 0)
                    return start;
                mask &= mask - 1;
            }
        }
        p += 64;
    }
    return find_plain(s, p, to);
}

TARGET_AVX2 uint64_t sum_counters_avx2(__m256i counters)
{
    __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
    // Adds the upper 128 bits to the lower, leaving two 64-bit sums for the next line to join.
    __m128i pair = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return uint64_t(_mm_cvtsi128_si64(pair)) + uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(pair, pair)));
}

TARGET_AVX2 tile_count count_tile_avx2(const uint8_t *p, size_t n, bool want_bare)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    tile_count c = {0, false};
    __m256i bare = _mm256_setzero_si256();
    __m256i counters = _mm256_setzero_si256();
    size_t i = 0;
    // At most 128 steps of 32 bytes, so no byte counter passes 255.
    if (want_bare) {
        for (; n - i >= 32; i += 32) {
            __m256i is_lf = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i)), lf);
            __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i - 1));
            counters = _mm256_sub_epi8(counters, is_lf);
            bare = _mm256_or_si256(bare, _mm256_andnot_si256(_mm256_cmpeq_epi8(before, cr), is_lf));
        }
    } else {
        // Two additions per step, but only 64 steps in a full tile, so again at most 128 per
        // counter.
        for (; n - i >= 64; i += 64) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i + 32));
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(x, lf));
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(y, lf));
        }
    }
    c.line_feeds = sum_counters_avx2(counters);
    tile_count tail = count_tile_plain(p + i, n - i, want_bare);
    c.line_feeds += tail.line_feeds;
    c.bare = tail.bare || !_mm256_testz_si256(bare, bare);
    return c;
}

#endif

tile_count count_tile(const uint8_t *p, size_t n, bool want_bare, simd_level level)
{
#if LSIFT_AVX2
    if (level == SIMD_AVX2)
        return count_tile_avx2(p, n, want_bare);
#endif
#if LSIFT_SSE2
    // With >=, SIMD_AVX2 still gets the SSE2 form in a build that has no AVX2 form.
    if (level >= SIMD_SSE2)
        return count_tile_sse2(p, n, want_bare);
#endif
    (void)level;
    return count_tile_plain(p, n, want_bare);
}

} // namespace

simd_level best_simd_level()
{
#if LSIFT_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return SIMD_AVX2;
#endif
#if LSIFT_SSE2
    // Needs no question to the CPU: a build with __SSE2__ defined already assumes it everywhere.
    return SIMD_SSE2;
#else
    return SIMD_PLAIN;
#endif
}

// Keeps the keyword pointer, so the bytes must outlive the plan. For "error" with counts e 9, r 5,
// o 2, rare_at is 3 (the o) and other_at is 1, the r farthest from it. An empty sample makes all
// counts equal and gives the first and last byte.
block_search plan_block_search(const uint8_t *keyword, size_t keyword_len, const uint8_t *sample,
                               size_t sample_len, simd_level level)
{
    uint32_t seen[256] = {};
    for (size_t i = 0; i < sample_len; ++i)
        ++seen[sample[i]];
    block_search s = {keyword, keyword_len, 0, 0, level};
    for (size_t i = 1; i < keyword_len; ++i)
        if (seen[keyword[i]] < seen[keyword[s.rare_at]])
            s.rare_at = i;
    // The second byte: the rarest of the others; among equals the farthest
    // from the first, whose bytes are the least likely to go together.
    bool chosen = false;
    for (size_t i = 0; i < keyword_len; ++i) {
        if (i == s.rare_at)
            continue;
        size_t distance = i > s.rare_at ? i - s.rare_at : s.rare_at - i;
        size_t best = s.other_at > s.rare_at ? s.other_at - s.rare_at : s.rare_at - s.other_at;
        uint32_t count = seen[keyword[i]], best_count = seen[keyword[s.other_at]];
        // Until chosen is set, other_at is a mere 0 that may equal rare_at, so the first candidate
        // is taken without comparing.
        if (!chosen || count < best_count || (count == best_count && distance > best)) {
            s.other_at = i;
            chosen = true;
        }
    }
    if (!chosen)
        s.other_at = s.rare_at;
    return s;
}

const uint8_t *find_in_block(const block_search &search, const uint8_t *from, const uint8_t *to)
{
    // For one byte, memchr is already the whole test.
    if (search.keyword_len == 1) {
        if (from >= to)
            return nullptr;
        return static_cast<const uint8_t *>(std::memchr(from, search.keyword[0], size_t(to - from)));
    }
#if LSIFT_AVX2
    if (search.level == SIMD_AVX2)
        return find_avx2(search, from, to);
#endif
#if LSIFT_SSE2
    if (search.level >= SIMD_SSE2)
        return find_sse2(search, from, to);
#endif
    return find_plain(search, from, to);
}

// window must not be 0, or take would be 0 and the loop would not advance.
line_end_count count_line_ends(const uint8_t *p, size_t n, size_t window, bool want_bare, simd_level level)
{
    line_end_count c = {0, false, false};
    if (n == 0)
        return c;
    // p[0] is handled alone because the tiles look one byte back, and nothing before p may be
    // read.
    if (p[0] == '\n') {
        c.line_feeds = 1;
        c.bare_line_feed = want_bare;
    }
    uint64_t in_window = 0;  // LFs seen in the window so far
    size_t window_used = 0;  // its bytes so far
    for (size_t i = 1; i < n;) {
        size_t take = n - i < TILE ? n - i : TILE;
        if (take > window - window_used)
            take = window - window_used;
        tile_count t = count_tile(p + i, take, want_bare, level);
        c.line_feeds += t.line_feeds;
        c.bare_line_feed |= t.bare;
        in_window += t.line_feeds;
        window_used += take;
        i += take;
        // The last window may be short and is judged all the same. With n = 10001 and window =
        // 4096 the windows hold 4096, 4096 and 1808 bytes; if those 1808 have no LF, a long line
        // is reported as possible.
        if (window_used == window || i == n) {
            c.long_line_possible |= in_window == 0;
            in_window = 0;
            window_used = 0;
        }
    }
    return c;
}

const uint8_t *last_line_feed(const uint8_t *from, const uint8_t *to)
{
#if defined(__GLIBC__)
    return static_cast<const uint8_t *>(memrchr(from, '\n', size_t(to - from)));
#else
    // to is lowered before it is read, so the byte at the end of the range is not touched, and an
    // empty range gives nullptr.
    while (to > from) {
        if (*--to == '\n')
            return to;
    }
    return nullptr;
#endif
}
