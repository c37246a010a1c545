/*
 * Classifies bytes against two values: masks_of_64 gives one bit per byte for equality and for an
 * unsigned lower bound, and last_at_least gives the index of the last byte that reaches the bound.
 * Both go through by_form to a plain loop or to an SSE2 or AVX2 kernel with the same results. The
 * mask kernels work on 64 bytes at a time, so whole_64 pads a shorter stretch beforehand and
 * in_stretch drops the padding's bits afterwards. The backward search leaves its short front part
 * to the plain form.
 */
#include "byte_masks.h"

#include <cstring>

#include "byte_ops.h"
#include "vector_kernels.h"

namespace {


template <kernel_form F>
struct masks_form {
    static constexpr bool PLAIN_FORM = true;
    static byte_masks apply(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least, kernel_choice)
    {
        byte_masks m = {0, 0};
        for (size_t i = 0; i < n && i < 64; ++i) {
            // Bit i belongs to p[i]. For the bytes 05 80 90 with both values 80, equal becomes 010
            // and at_least 110 in binary. The cast comes before the shift, as an int could not
            // hold bits past 31.
            m.equal |= uint64_t(p[i] == equal_to) << i;
            m.at_least |= uint64_t(p[i] >= at_least) << i;
        }
        return m;
    }
};

template <kernel_form F>
struct last_at_least_form {
    static constexpr bool PLAIN_FORM = true;
    static size_t apply(const uint8_t *p, size_t n, uint8_t at_least)
    {
        // i is one more than the index looked at, so the unsigned counter can stop at 0 without
        // wrapping.
        for (size_t i = n; i > 0; --i)
            if (p[i - 1] >= at_least)
                return i - 1;
        // n is no valid index and so means none; an empty stretch gives 0.
        return n;
    }
};

#if LSIFT_VECTOR_FORMS

// The vector forms read 64 bytes: a shorter stretch is copied first.
const uint8_t *whole_64(const uint8_t *p, size_t n, uint8_t (&copy)[64], kernel_choice k)
{
    // The result may point into copy, which therefore belongs to the caller and must live as long
    // as the pointer is used.
    if (n >= 64)
        return p;
    std::memset(copy, 0, sizeof copy);  // of a fixed size: stores, no call
    copy_bytes(copy, p, n, k);
    return copy;
}

// Needed because the zero padding would match an equal_to or at_least of 0.
byte_masks in_stretch(byte_masks m, size_t n)
{
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. n = 3 gives 8 - 1, the
    // three lowest bits; n = 0 gives no bits.
    const uint64_t bits = n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    return {m.equal & bits, m.at_least & bits};
}

// x >= bound, unsigned: max(x, bound) is x.
TARGET_SSE2 inline uint32_t at_least_16(__m128i x, __m128i bound)
{
    // SSE2 compares bytes for greater only as signed numbers, where 90 hex would be below 41 hex.
    // With bound 80, max(90, 80) is 90 and sets the bit; max(41, 80) is 80 and does not.
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, bound), x)));
}

template <>
struct masks_form<FORM_SSE2> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_SSE2 static byte_masks apply(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least, kernel_choice k);
};

TARGET_SSE2 byte_masks masks_form<FORM_SSE2>::apply(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least,
                                                kernel_choice k)
{
    uint8_t copy[64];
    const uint8_t *from = whole_64(p, n, copy, k);
    const __m128i eq = _mm_set1_epi8(char(equal_to)), bound = _mm_set1_epi8(char(at_least));
    byte_masks m = {0, 0};
    for (int quarter = 0; quarter < 4; ++quarter) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16 * quarter));
        // Each quarter fills its own 16 bits: byte 5 of quarter 2 is bit 37.
        m.equal |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(x, eq)))) << (16 * quarter);
        m.at_least |= uint64_t(at_least_16(x, bound)) << (16 * quarter);
    }
    return in_stretch(m, n);
}

template <>
struct last_at_least_form<FORM_SSE2> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_SSE2 static size_t apply(const uint8_t *p, size_t n, uint8_t at_least);
};

TARGET_SSE2 size_t last_at_least_form<FORM_SSE2>::apply(const uint8_t *p, size_t n, uint8_t at_least)
{
    const __m128i bound = _mm_set1_epi8(char(at_least));
    size_t i = n;
    // i is the end of the part not yet searched. Going from the back, the first block with a match
    // holds the last one.
    for (; i >= 16; i -= 16) {
        uint32_t mask = at_least_16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i - 16)), bound);
        // The highest set bit is the last match in the block, and __builtin_clz needs a mask that
        // is not 0. With i = 40 and mask 10010 in binary, the result is 24 + 4 = 28.
        if (mask != 0)
            return i - 16 + size_t(31 - __builtin_clz(mask));
    }
    size_t at = last_at_least_form<FORM_PLAIN>::apply(p, i, at_least);
    // The plain form reports none as i, which the caller would take for an index: with n = 40 and
    // i = 8 left over, 8 must become 40.
    return at < i ? at : n;
}

TARGET_AVX2 inline uint32_t at_least_32(__m256i x, __m256i bound)
{
    return uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(x, bound), x)));
}

template <>
struct masks_form<FORM_AVX2> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_AVX2 static byte_masks apply(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least, kernel_choice k);
};

TARGET_AVX2 byte_masks masks_form<FORM_AVX2>::apply(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least,
                                                kernel_choice k)
{
    uint8_t copy[64];
    const uint8_t *from = whole_64(p, n, copy, k);
    const __m256i eq = _mm256_set1_epi8(char(equal_to)), bound = _mm256_set1_epi8(char(at_least));
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from));
    __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + 32));
    // The second load supplies bits 32 to 63. The uint32_t casts stop a set bit 31 from spreading
    // upwards as a sign.
    uint64_t equal = uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, eq)))) |
                     uint64_t(uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(y, eq)))) << 32;
    uint64_t above = uint64_t(at_least_32(x, bound)) | uint64_t(at_least_32(y, bound)) << 32;
    return in_stretch({equal, above}, n);
}

template <>
struct last_at_least_form<FORM_AVX2> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_AVX2 static size_t apply(const uint8_t *p, size_t n, uint8_t at_least);
};

TARGET_AVX2 size_t last_at_least_form<FORM_AVX2>::apply(const uint8_t *p, size_t n, uint8_t at_least)
{
    const __m256i bound = _mm256_set1_epi8(char(at_least));
    size_t i = n;
    for (; i >= 32; i -= 32) {
        uint32_t mask = at_least_32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i - 32)), bound);
        if (mask != 0)
            return i - 32 + size_t(31 - __builtin_clz(mask));
    }
    // Up to 31 bytes at the front remain, and a miss among them is again turned from i into n.
    size_t at = last_at_least_form<FORM_PLAIN>::apply(p, i, at_least);
    return at < i ? at : n;
}

#endif

} // namespace

// Looks at the first 64 bytes at most, however large n is; bits from n upwards are 0. k is also
// handed on whole, for the copy of a short stretch.
byte_masks masks_of_64(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least, kernel_choice k)
{
    return by_form<masks_form>(k.form, p, n, equal_to, at_least, k);
}

// Callers must compare the result with n before using it as an index.
size_t last_at_least(const uint8_t *p, size_t n, uint8_t at_least, kernel_choice k)
{
    return by_form<last_at_least_form>(k.form, p, n, at_least);
}
