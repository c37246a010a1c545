/*
 * Finds the first 0x1A of a block and the shape of the lines before it, one tile at a time.
 * scan_text takes the tiles in order: scan_tile scans each, and add_tile adds the result to the
 * shape and to the window being filled, until a 0x1A stops the walk. Within a tile the byte loop
 * settles the first bytes and the leftovers, and a vector form, where the level has one, covers
 * the middle. A vector form only notices a 0x1A, so the byte loop then finds its place.
 */
#include "text_scan.h"

#include "byte_ops.h"
#include "byte_masks.h"
#include "simd_kernels.h"

namespace {

constexpr size_t HEAD = 32;  // first bytes of a scan, which look back at byte_before

// Stops at the first 0x1A, so the counts cover only the bytes before it; stop is an offset from p,
// not from the start of the range. byte_before is read at i == 0 only: anywhere else the byte in
// front is p[i - 1], which must be readable.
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

// The vector scan at a level: none in the plain form, where the tile is
// scanned byte by byte (simd_kernels.h).
template <simd_level L>
bool vector_scan_at(vector_scan &, const uint8_t *, size_t, size_t, bool)
{
    return false;
}

#if LSIFT_VECTOR_FORMS

TARGET_SSE2 uint64_t sum_counters_sse2(__m128i counters)
{
    // Each half's eight counters are added into one 64-bit sum, at most 8 * 255 = 2,040, so the
    // low 32 bits of each half hold all of it.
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
    // Fewer than 16 bytes are left. The 0 given as byte_before is not read, since i is at least 1
    // here.
    tile_scan tail = scan_plain(p, i, to, 0, want_bare);
    v.line_feeds += tail.line_feeds;
    v.bare = tail.bare || _mm_movemask_epi8(bare) != 0;
    v.ended = tail.stop < to || _mm_movemask_epi8(ends) != 0;
    return v;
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
            // The same bytes loaded one place earlier: each LF lines up with the byte before it,
            // so a CR LF split between two steps still counts as a pair.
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

template <>
TARGET_SSE2 bool vector_scan_at<SIMD_SSE2>(vector_scan &v, const uint8_t *p, size_t from, size_t to, bool want_bare)
{
    v = scan_sse2(p, from, to, want_bare);
    return true;
}

template <>
TARGET_AVX2 bool vector_scan_at<SIMD_AVX2>(vector_scan &v, const uint8_t *p, size_t from, size_t to, bool want_bare)
{
    v = scan_avx2(p, from, to, want_bare);
    return true;
}

#endif

// The vector form of the level scans v, and says so; false at the plain
// level.
bool vector_scan_into(vector_scan &v, const uint8_t *p, size_t from, size_t to, bool want_bare, simd_level level)
{
    const simd_level built = level_built(level);
    if (built == SIMD_AVX2)
        return vector_scan_at<SIMD_AVX2>(v, p, from, to, want_bare);
    if (built == SIMD_SSE2)
        return vector_scan_at<SIMD_SSE2>(v, p, from, to, want_bare);
    return vector_scan_at<SIMD_PLAIN>(v, p, from, to, want_bare);
}

} // namespace

tile_scan scan_tile(const uint8_t *p, size_t from, size_t to, uint8_t byte_before, bool want_bare, bool count,
                    simd_level level)
{
#if LSIFT_STRING_OPS
    if (STRING_INSTRUCTIONS_SERVE) {
        // This form takes the whole tile, its first bytes included, and is the one path that count
        // is passed to; the code below counts the LFs whether asked or not.
        text_tile_scan t = scan_tile_by_strings(p, from, to, byte_before, want_bare, count);
        return {t.line_feeds, t.bare, t.stop};
    }
#endif
    (void)count;
    // A vector form reads p[i - 1], so it cannot start at offset 0. In a full first tile the byte
    // loop takes [0, 32), AVX2 makes 63 steps of 64 bytes up to 4,064, and its tail takes the last
    // 32. In a later tile head is from, and this first byte loop covers nothing.
    size_t head = from == 0 ? (to < HEAD ? to : HEAD) : from;
    tile_scan t = scan_plain(p, from, head, byte_before, want_bare);
    if (t.stop < head || head == to)
        return t;
    vector_scan v;
    // The vector counts may include LFs after the 0x1A, so they are dropped and everything from
    // head is scanned again. The plain level comes this way too.
    if (!vector_scan_into(v, p, head, to, want_bare, level) || v.ended) {
        tile_scan rest = scan_plain(p, head, to, byte_before, want_bare);
        return {t.line_feeds + rest.line_feeds, t.bare || rest.bare, rest.stop};
    }
    return {t.line_feeds + v.line_feeds, t.bare || v.bare, to};
}

bool add_tile(text_shape &shape, window_count &w, size_t window, const tile_scan &t, size_t from, size_t to)
{
    // Added before the stop is tested, so that the LFs ahead of a 0x1A still count.
    shape.line_feeds += t.line_feeds;
    shape.bare_line_feed |= t.bare;
    if (t.stop < to)
        return false;  // the window it ends is not whole, so not judged
    w.line_feeds += t.line_feeds;
    w.bytes += to - from;
    // Equality is enough because window is a multiple of TILE, so full tiles land on it exactly.
    // With a window of 8,192 and 10,000 bytes, the first two tiles are judged together and the
    // last 1,808 bytes stay in w, unjudged.
    if (w.bytes == window) {
        shape.long_stretch |= w.line_feeds == 0;
        w = {0, 0};
    }
    return true;
}

size_t scan_text(const uint8_t *p, size_t n, uint8_t byte_before, const scan_request &scan, text_shape &shape)
{
    shape = {0, false, false};
    window_count w = {0, 0};
    for (size_t from = 0; from < n; from += TILE) {
        size_t to = n - from < TILE ? n : from + TILE;
        tile_scan t = scan_tile(p, from, to, byte_before, scan.bare, scan.count, scan.simd);
        // The stop is an offset from p, so it is also the count of bytes before the 0x1A.
        if (!add_tile(shape, w, scan.window, t, from, to))
            return t.stop;
    }
    return n;
}
