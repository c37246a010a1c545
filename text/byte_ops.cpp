// The vector forms of the byte search and of the last LF (byte_ops.h).
#include "byte_ops.h"

#include "vector_kernels.h"

#if LSIFT_VECTOR_FORMS

// The vector forms of the search test 64 bytes a step, then 16 (or 32); the
// last stretch, shorter than that, is one more load that ends at to: its
// bytes before the stretch were tested already and hold no b, so its first
// match is the answer. A range shorter than one load goes to the form below:
// the AVX2 form's to the SSE2 one, the SSE2 form's byte by byte.
namespace {

TARGET_SSE2 inline unsigned matches_16(const uint8_t *p, __m128i want)
{
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), want)));
}

TARGET_SSE2 inline const uint8_t *find_byte_sse2(const uint8_t *p, const uint8_t *to, uint8_t b)
{
    if (to - p < 16)
        return find_byte_form<FORM_PLAIN>::run(p, to, b);
    const __m128i want = _mm_set1_epi8(char(b));
    for (; to - p >= 64; p += 64) {
        __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), want);
        __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)), want);
        __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32)), want);
        __m128i e = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 48)), want);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, c), _mm_or_si128(d, e))) != 0)
            break;
    }
    for (; to - p >= 16; p += 16) {
        unsigned mask = matches_16(p, want);
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
    unsigned mask = matches_16(to - 16, want);
    return mask != 0 ? to - 16 + __builtin_ctz(mask) : nullptr;
}

TARGET_AVX2 inline unsigned matches_32(const uint8_t *p, __m256i want)
{
    return unsigned(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)), want)));
}

} // namespace

TARGET_SSE2 const uint8_t *find_byte_form<FORM_SSE2>::run(const uint8_t *from, const uint8_t *to, uint8_t b)
{
    return find_byte_sse2(from, to, b);
}

TARGET_AVX2 const uint8_t *find_byte_form<FORM_AVX2>::run(const uint8_t *p, const uint8_t *to, uint8_t b)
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

// The vector forms of the last LF go back 16 or 32 bytes at a time; the
// last stretch, shorter than that, is one more load at from: its bytes from
// to on were tested already and hold no LF, so its last match is the
// answer. A range shorter than one load goes to the form below, as in the
// search.
namespace {

TARGET_SSE2 inline const uint8_t *last_line_feed_sse2(const uint8_t *from, const uint8_t *to)
{
    const __m128i lf = _mm_set1_epi8('\n');
    if (to - from < 16)
        return last_line_feed_form<FORM_PLAIN>::run(from, to);
    for (; to - from >= 16; to -= 16) {
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(to - 16)), lf)));
        if (mask != 0)
            return to - 16 + (31 - __builtin_clz(mask));
    }
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)), lf)));
    return mask != 0 ? from + (31 - __builtin_clz(mask)) : nullptr;
}

} // namespace

TARGET_SSE2 const uint8_t *last_line_feed_form<FORM_SSE2>::run(const uint8_t *from, const uint8_t *to)
{
    return last_line_feed_sse2(from, to);
}

TARGET_AVX2 const uint8_t *last_line_feed_form<FORM_AVX2>::run(const uint8_t *from, const uint8_t *to)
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

#endif
