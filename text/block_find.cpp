/*
 * Finds the first place in a block where the keyword lies whole, by looking for its rarest bytes
 * and comparing the full keyword only where those match. find_in_block picks the route from the
 * keyword's length, rare_alone and the kernel form. The vector forms test 16 or 64 starts per
 * step, confirm candidates from the lowest address up, and leave the starts too few for a full
 * step to find_plain. The block_finder is only read, and its offsets index the keyword unchecked,
 * so they must be below keyword_len.
 */
#include "block_find.h"

#include "byte_ops.h"
#include "bit_scan.h"
#include "vector_kernels.h"

namespace {

// Also the tail of the vector forms, and the search for a rare byte alone,
// whose byte search and comparison are of form F.
template <kernel_form F>
[[gnu::always_inline]] inline const uint8_t *find_plain(const block_finder &s, const uint8_t *from, const uint8_t *to,
                                                        kernel_choice k)
{
    const size_t m = s.keyword_len;
    // Without this test last would lie before the first possible rare byte, even outside the
    // block.
    if (size_t(to - from) < m)
        return nullptr;
    const uint8_t rare = s.keyword[s.rare_at];
    // p walks over places of the rare byte, not over starts. With m = 3, rare_at = 1 and 10 bytes,
    // it runs from from + 1 to from + 8, that is starts 0 to 7.
    const uint8_t *p = from + s.rare_at;
    const uint8_t *last = to - m + s.rare_at;  // rare byte of the last start
    while (p <= last) {
        p = find_byte(p, last + 1, rare, {F, k.c_library});
        if (p == nullptr)
            return nullptr;
        if (bytes_equal_form<F>::apply(p - s.rare_at, s.keyword, m))
            return p - s.rare_at;
        // Steps past the rejected byte, which find_byte would otherwise return again for ever.
        ++p;
    }
    return nullptr;
}

template <kernel_form F>
struct find_by_byte_search {
    static constexpr bool PLAIN_FORM = composite_counts_as_plain(F);
    static const uint8_t *apply(const block_finder &s, const uint8_t *from, const uint8_t *to, kernel_choice k)
    {
        return find_plain<F>(s, from, to, k);
    }
};

// The fallback for forms that have no specialization below.
template <kernel_form F>
struct find_form : find_by_byte_search<F> {};

// The byte search outruns the pair tests for a rare byte alone.
template <kernel_form F>
struct find_by_rare_byte_form : find_by_byte_search<F> {};

#if LSIFT_VECTOR_FORMS

// As next_candidates_avx2, 16 starts at a time.
template <bool THIRD>
TARGET_SSE2 inline unsigned next_candidates_sse2(const block_finder &s, const uint8_t *&p, const uint8_t *last)
{
    const __m128i rare = _mm_set1_epi8(char(s.keyword[s.rare_at]));
    const __m128i other = _mm_set1_epi8(char(s.keyword[s.other_at]));
    const __m128i third = _mm_set1_epi8(char(s.keyword[s.third_at]));
    const size_t rare_at = s.rare_at, other_at = s.other_at, third_at = s.third_at;
    // When this runs out, p is the first untested start, at most last + 1, so the difference may
    // be -1 and must stay signed.
    for (; last - p >= 15; p += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + rare_at));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + other_at));
        __m128i match = _mm_and_si128(_mm_cmpeq_epi8(x, rare), _mm_cmpeq_epi8(y, other));
        if constexpr (THIRD) {
            __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + third_at));
            match = _mm_and_si128(match, _mm_cmpeq_epi8(z, third));
        }
        int mask = _mm_movemask_epi8(match);
        // p stays at the group's first start, so bit i of the mask stands for the start p + i.
        if (mask != 0)
            return unsigned(mask);
    }
    return 0;
}

// The caller's loop adds the 16 itself once a group's candidates have all failed, as
// next_candidates_sse2 returns without moving past them.
template <bool THIRD>
TARGET_SSE2 const uint8_t *find_sse2(const block_finder &s, const uint8_t *from, const uint8_t *to, kernel_choice k)
{
    const size_t m = s.keyword_len;
    if (size_t(to - from) < m)
        return nullptr;
    const uint8_t *last = to - m;
    const uint8_t *p = from;
    for (unsigned mask; (mask = next_candidates_sse2<THIRD>(s, p, last)) != 0; p += 16) {
        // Clears the lowest set bit, 10100 to 10000, so candidates come in address order and the
        // first equal one is the first hit.
        for (; mask != 0; mask &= mask - 1) {
            const uint8_t *start = p + __builtin_ctz(mask);
            if (bytes_equal_form<FORM_PLAIN>::apply(start, s.keyword, m))
                return start;
        }
    }
    // At most 15 starts are left. If none is, p is last + 1 and find_plain sees m - 1 bytes and
    // returns nullptr.
    return find_plain<FORM_SSE2>(s, p, to, k);
}

template <bool THIRD>
TARGET_AVX2 inline __m256i candidates_at_avx2(const uint8_t *p, const block_finder &s, __m256i rare, __m256i other,
                                              __m256i third)
{
    // Each load is shifted by its byte's own offset, so lane i of every comparison speaks of the
    // same start p + i. With rare_at = 2, lane 5 looks at p[7].
    __m256i match = _mm256_and_si256(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + s.rare_at)), rare),
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + s.other_at)), other));
    if constexpr (THIRD)
        match = _mm256_and_si256(
            match, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + s.third_at)), third));
    return match;
}

// 0 when the last start is reached first; the loads end at
// p + 63 + (m - 1) <= last + m - 1. No call inside once inlined, so that the
// compared vectors stay in registers.
template <bool THIRD>
TARGET_AVX2 inline uint64_t next_candidates_avx2(const block_finder &s, const uint8_t *&p, const uint8_t *last)
{
    const __m256i rare = _mm256_set1_epi8(char(s.keyword[s.rare_at]));
    const __m256i other = _mm256_set1_epi8(char(s.keyword[s.other_at]));
    const __m256i third = _mm256_set1_epi8(char(s.keyword[s.third_at]));
    for (; last - p >= 63; p += 64) {
        __m256i lo = candidates_at_avx2<THIRD>(p, s, rare, other, third);
        __m256i hi = candidates_at_avx2<THIRD>(p + 32, s, rare, other, third);
        __m256i any = _mm256_or_si256(lo, hi);
        // The masks are built only when some lane matched. Going through uint32_t keeps bit 31 of
        // lo from being sign-extended over the upper half; lane 3 of hi becomes bit 35, the start
        // p + 35.
        if (!_mm256_testz_si256(any, any))
            return uint64_t(uint32_t(_mm256_movemask_epi8(lo))) | uint64_t(uint32_t(_mm256_movemask_epi8(hi))) << 32;
    }
    return 0;
}

template <bool THIRD>
TARGET_AVX2 const uint8_t *find_avx2(const block_finder &s, const uint8_t *from, const uint8_t *to, kernel_choice k)
{
    const size_t m = s.keyword_len;
    if (size_t(to - from) < m)
        return nullptr;
    const uint8_t *last = to - m;
    const uint8_t *p = from;
    for (uint64_t mask; (mask = next_candidates_avx2<THIRD>(s, p, last)) != 0; p += 64) {
        for (; mask != 0; mask &= mask - 1) {
            const uint8_t *start = p + lowest_bit(mask);
            if (bytes_equal_form<FORM_PLAIN>::apply(start, s.keyword, m))
                return start;
        }
    }
    // At most 63 starts remain here, counted from p, which find_plain takes as a start and not as
    // a place of the rare byte.
    return find_plain<FORM_AVX2>(s, p, to, k);
}

template <>
struct find_form<FORM_SSE2> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_SSE2 static const uint8_t *apply(const block_finder &s, const uint8_t *from, const uint8_t *to, kernel_choice k)
    {
        // third_too is settled once per call, so the inner loop carries no branch on it.
        return s.third_too ? find_sse2<true>(s, from, to, k) : find_sse2<false>(s, from, to, k);
    }
};

template <>
struct find_form<FORM_AVX2> {
    static constexpr bool PLAIN_FORM = false;
    TARGET_AVX2 static const uint8_t *apply(const block_finder &s, const uint8_t *from, const uint8_t *to, kernel_choice k)
    {
        return s.third_too ? find_avx2<true>(s, from, to, k) : find_avx2<false>(s, from, to, k);
    }
};

#endif

} // namespace

const uint8_t *find_in_block(const block_finder &search, const uint8_t *from, const uint8_t *to, kernel_choice k)
{
    // For one byte a find is already the whole match, so no candidate needs comparing.
    if (search.keyword_len == 1)
        return find_byte(from, to, search.keyword[0], k);
    if (search.rare_alone)
        return by_form<find_by_rare_byte_form>(k.form, search, from, to, k);
    return by_form<find_form>(k.form, search, from, to, k);
}
