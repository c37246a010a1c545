/*
 * Searches for a byte forwards, for the last LF backwards, and for the LFs around a position, with
 * SSE2, AVX2 and AVX-512 loads. A compare becomes a bit mask in address order, so the lowest set
 * bit is the first match and the highest the last. Ranges too short for one load pass down from
 * AVX2 to SSE2 to the plain loop, and the line forms leave what lies beyond 128 bytes to the
 * longer searches.
 */
#include "byte_ops.h"

#include "vector_kernels.h"

#if LSIFT_VECTOR_FORMS

// The last stretch is one more load ending at to: its bytes before the
// stretch hold no b, so its first match is the answer. A range shorter than
// one load goes to the form below.
namespace {

TARGET_SSE2 inline unsigned matches_16(const uint8_t *p, __m128i want)
{
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), want)));
}

TARGET_SSE2 inline const uint8_t *find_byte_sse2(const uint8_t *p, const uint8_t *to, uint8_t b)
{
    // The closing load starts at to - 16, which would lie before p in a shorter range.
    if (to - p < 16)
        return find_byte_form<FORM_PLAIN>::apply(p, to, b);
    const __m128i want = _mm_set1_epi8(char(b));
    for (; to - p >= 64; p += 64) {
        __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), want);
        __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)), want);
        __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32)), want);
        __m128i e = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 48)), want);
        // Merging the four compares tests 64 bytes with one branch. On a match p stays put, and
        // the loop below finds which load holds the first one.
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, c), _mm_or_si128(d, e))) != 0)
            break;
    }
    for (; to - p >= 16; p += 16) {
        unsigned mask = matches_16(p, want);
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
    // With 20 bytes the loop has tested 0 to 15 and this load takes 4 to 19, so a match at 17 is
    // bit 13. After an exact multiple of 16 it repeats the last load and finds nothing.
    unsigned mask = matches_16(to - 16, want);
    return mask != 0 ? to - 16 + __builtin_ctz(mask) : nullptr;
}

TARGET_AVX2 inline unsigned matches_32(const uint8_t *p, __m256i want)
{
    return unsigned(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)), want)));
}

} // namespace

TARGET_SSE2 const uint8_t *find_byte_form<FORM_SSE2>::apply(const uint8_t *from, const uint8_t *to, uint8_t b)
{
    return find_byte_sse2(from, to, b);
}

TARGET_AVX2 const uint8_t *find_byte_form<FORM_AVX2>::apply(const uint8_t *p, const uint8_t *to, uint8_t b)
{
    if (to - p < 32)
        return find_byte_sse2(p, to, b);
    const __m256i want = _mm256_set1_epi8(char(b));
    for (; to - p >= 64; p += 64) {
        __m256i a = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)), want);
        __m256i c = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32)), want);
        __m256i any = _mm256_or_si256(a, c);
        if (!_mm256_testz_si256(any, any))
            break;
    }
    for (; to - p >= 32; p += 32) {
        unsigned mask = matches_32(p, want);
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
    unsigned mask = matches_32(to - 32, want);
    return mask != 0 ? to - 32 + __builtin_ctz(mask) : nullptr;
}

// The last stretch is one more load at from, as in the search.
namespace {

TARGET_SSE2 inline const uint8_t *last_line_feed_sse2(const uint8_t *from, const uint8_t *to)
{
    const __m128i lf = _mm_set1_epi8('\n');
    if (to - from < 16)
        return last_line_feed_form<FORM_PLAIN>::apply(from, to);
    for (; to - from >= 16; to -= 16) {
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(to - 16)), lf)));
        // The highest set bit is the last LF: for mask 0x12, clz is 27 and 31 - 27 gives bit 4.
        if (mask != 0)
            return to - 16 + (31 - __builtin_clz(mask));
    }
    // Fewer than 16 bytes remain, so the load runs on into bytes already found free of LFs. It
    // stays inside the range passed in, which had at least 16.
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)), lf)));
    return mask != 0 ? from + (31 - __builtin_clz(mask)) : nullptr;
}

} // namespace

TARGET_SSE2 const uint8_t *last_line_feed_form<FORM_SSE2>::apply(const uint8_t *from, const uint8_t *to)
{
    return last_line_feed_sse2(from, to);
}

TARGET_AVX2 const uint8_t *last_line_feed_form<FORM_AVX2>::apply(const uint8_t *from, const uint8_t *to)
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
    unsigned mask = unsigned(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(from)), lf)));
    return mask != 0 ? from + (31 - __builtin_clz(mask)) : nullptr;
}

namespace {

TARGET_AVX2 inline uint64_t line_feeds_of_64(const uint8_t *p, __m256i lf)
{
    return uint64_t(matches_32(p, lf)) | uint64_t(matches_32(p + 32, lf)) << 32;
}

// nullptr where a side holds no LF.
inline line_bounds nearest_line_feeds(const uint8_t *h, uint64_t low, uint64_t high, uint64_t near, uint64_t far)
{
    line_bounds b = {nullptr, nullptr};
    // high ends at h[-1], so it is asked before low. An LF at h[-5] is bit 59: clz gives 4 and
    // start is h - 4, one past it. clz and ctz are undefined for 0, hence the tests.
    if ((low | high) != 0)
        b.start = h - (high != 0 ? size_t(__builtin_clzll(high)) : 64 + size_t(__builtin_clzll(low)));
    // An LF at h itself is bit 0 of near and gives end == h; bit 2 of far gives h + 66.
    if ((near | far) != 0)
        b.end = h + (near != 0 ? size_t(__builtin_ctzll(near)) : 64 + size_t(__builtin_ctzll(far)));
    return b;
}

} // namespace

// Without 128 bytes on both sides, or without an LF in them, the loops of
// the last LF and the byte search go on.
TARGET_AVX2 line_bounds line_around_form<FORM_AVX2>::apply(const uint8_t *from, const uint8_t *h, const uint8_t *to,
                                                         bool c_library)
{
    line_bounds b = {nullptr, nullptr};
    // The loads below are unmasked, so each side must have its full 128 bytes; with either short,
    // neither is loaded.
    const bool room = h - from >= 128 && to - h >= 128;
    if (room) {
        const __m256i lf = _mm256_set1_epi8('\n');
        b = nearest_line_feeds(h, line_feeds_of_64(h - 128, lf), line_feeds_of_64(h - 64, lf),
                               line_feeds_of_64(h, lf), line_feeds_of_64(h + 64, lf));
    }
    // With room, the 128 bytes before h are known to hold no LF, so the search ends at h - 128.
    if (b.start == nullptr) {
        const uint8_t *lf_before = last_line_feed_form<FORM_AVX2>::apply(from, room ? h - 128 : h);
        b.start = lf_before != nullptr ? lf_before + 1 : from;
    }
    if (b.end == nullptr)
        b.end = find_byte(room ? h + 128 : h, to, '\n', {FORM_AVX2, c_library});
    return b;
}

// A masked load reads none of the bytes outside [from, to).
TARGET_AVX512 line_bounds line_around_form<FORM_AVX512>::apply(const uint8_t *from, const uint8_t *h, const uint8_t *to,
                                                             bool c_library)
{
    const __m512i lf = _mm512_set1_epi8('\n');
    const size_t back = size_t(h - from) < 128 ? size_t(h - from) : 128;
    const size_t ahead = size_t(to - h) < 128 ? size_t(to - h) : 128;
    // Bit j of before: h[j - 128] (j >= 128 - back); of after: h[j] (j < ahead).
    const uint64_t live_low = back > 64 ? ~uint64_t(0) << (128 - back) : 0;
    // With back 10 the shift is 54, leaving bits 54 to 63 for h[-10] to h[-1]; with back 100
    // live_low is shifted by 28 and begins at h[-100]. A shift by 64 is undefined, so back 0 has
    // its own case.
    const uint64_t live_high = back >= 64 ? ~uint64_t(0) : back > 0 ? ~uint64_t(0) << (64 - back) : 0;
    const uint64_t low = _mm512_mask_cmpeq_epi8_mask(live_low, _mm512_maskz_loadu_epi8(live_low, h - 128), lf);
    const uint64_t high = _mm512_mask_cmpeq_epi8_mask(live_high, _mm512_maskz_loadu_epi8(live_high, h - 64), lf);
    const uint64_t near_live = ahead >= 64 ? ~uint64_t(0) : (uint64_t(1) << ahead) - 1;
    // With ahead 70, near_live is all ones and far_live is 63, for h[64] to h[69].
    const uint64_t far_live = ahead >= 128 ? ~uint64_t(0) : ahead > 64 ? (uint64_t(1) << (ahead - 64)) - 1 : 0;
    const uint64_t near = _mm512_mask_cmpeq_epi8_mask(near_live, _mm512_maskz_loadu_epi8(near_live, h), lf);
    const uint64_t far = _mm512_mask_cmpeq_epi8_mask(far_live, _mm512_maskz_loadu_epi8(far_live, h + 64), lf);
    line_bounds b = nearest_line_feeds(h, low, high, near, far);
    if (b.start == nullptr) {
        // With back below 128 the masks covered all of [from, h), so the line starts at from.
        const uint8_t *lf_before = back < 128 ? nullptr : last_line_feed_form<FORM_AVX2>::apply(from, h - 128);
        b.start = lf_before != nullptr ? lf_before + 1 : from;
    }
    // With fewer than 128 bytes ahead the masks reached to, and nullptr is already the answer.
    if (b.end == nullptr && ahead == 128)
        b.end = find_byte(h + 128, to, '\n', {FORM_AVX2, c_library});
    return b;
}

#endif
