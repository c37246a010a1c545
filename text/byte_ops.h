// The string-instruction forms are inline assembly that runs in 16-bit,
// 32-bit and 64-bit code alike, so the host builds test what the DOS
// program runs.
#pragma once

#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads no byte outside [from, to).
template <kernel_form F>
struct find_byte_form {
    static constexpr bool PLAIN_FORM = true;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to, uint8_t b)
    {
        for (; from < to; ++from)
            if (*from == b)
                return from;
        return nullptr;
    }
};

template <kernel_form F>
struct last_line_feed_form {
    static constexpr bool PLAIN_FORM = true;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to)
    {
        while (to > from) {
            if (*--to == '\n')
                return to;
        }
        return nullptr;
    }
};

// The candidates it confirms are a few bytes long: a call into the C
// library costs more than the loop (measured with glibc too).
template <kernel_form F>
struct bytes_equal_form {
    static constexpr bool PLAIN_FORM = true;
    static bool apply(const uint8_t *p, const uint8_t *q, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            if (p[i] != q[i])
                return false;
        return true;
    }
};

// Lines are short: moves of 8 bytes (a memcpy of a fixed size is a move,
// no call), the last one ending at the end.
template <kernel_form F>
struct copy_bytes_form {
    static constexpr bool PLAIN_FORM = true;
    static void apply(uint8_t *dst, const uint8_t *src, size_t n)
    {
        if (n >= 256) {
            std::memcpy(dst, src, n);
        } else if (n >= 8) {
            for (size_t i = 0; i < n - 8; i += 8)
                std::memcpy(dst + i, src + i, 8);
            std::memcpy(dst + n - 8, src + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(dst, src, 4);
            std::memcpy(dst + n - 4, src + n - 4, 4);
        } else if (n > 0) {
            dst[0] = src[0];
            dst[n / 2] = src[n / 2];
            dst[n - 1] = src[n - 1];
        }
    }
};

// dst <= src, and they may overlap. Called once a read, so the C library's
// memmove serves but in the string form.
template <kernel_form F>
struct move_bytes_down_form {
    static constexpr bool PLAIN_FORM = true;
    static void apply(uint8_t *dst, const uint8_t *src, size_t n)
    {
        std::memmove(dst, src, n);
    }
};

#if LSIFT_STRING_FORMS

template <>
struct find_byte_form<FORM_STRINGS> {
    static constexpr bool PLAIN_FORM = false;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to, uint8_t b)
    {
        if (from >= to)
            return nullptr;
        size_t n = size_t(to - from);
        bool found;
        asm("repne scasb" : "+D"(from), "+c"(n), "=@ccz"(found) : "a"(b) : "memory");
        return found ? from - 1 : nullptr;
    }
};

// The search runs backwards (STD), and the direction is set forwards again
// at once, as the compiler expects it.
template <>
struct last_line_feed_form<FORM_STRINGS> {
    static constexpr bool PLAIN_FORM = false;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to)
    {
        if (from >= to)
            return nullptr;
        size_t n = size_t(to - from);
        const uint8_t *p = to - 1;
        bool found;
        asm("std\n\trepne scasb\n\tcld" : "+D"(p), "+c"(n), "=@ccz"(found) : "a"(uint8_t('\n')) : "memory");
        return found ? p + 1 : nullptr;
    }
};

template <>
struct bytes_equal_form<FORM_STRINGS> {
    static constexpr bool PLAIN_FORM = false;
    static bool apply(const uint8_t *p, const uint8_t *q, size_t n)
    {
        if (n == 0)
            return true;
        bool equal;
        asm("repe cmpsb" : "+S"(p), "+D"(q), "+c"(n), "=@ccz"(equal) : : "memory");
        return equal;
    }
};

// Four bytes at a time, forwards, then the rest: right for a move down too.
inline void copy_bytes_by_strings(uint8_t *dst, const uint8_t *src, size_t n)
{
    size_t words = n / 4, rest = n % 4;
    asm volatile("rep movsl\n\tmov %3, %2\n\trep movsb"
                 : "+D"(dst), "+S"(src), "+c"(words)
                 : "r"(rest)
                 : "memory");
}

template <>
struct copy_bytes_form<FORM_STRINGS> {
    static constexpr bool PLAIN_FORM = false;
    static void apply(uint8_t *dst, const uint8_t *src, size_t n) { copy_bytes_by_strings(dst, src, n); }
};

template <>
struct move_bytes_down_form<FORM_STRINGS> {
    static constexpr bool PLAIN_FORM = false;
    static void apply(uint8_t *dst, const uint8_t *src, size_t n) { copy_bytes_by_strings(dst, src, n); }
};

#endif

#if LSIFT_VECTOR_FORMS

template <>
struct find_byte_form<FORM_SSE2> {
    static constexpr bool PLAIN_FORM = false;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to, uint8_t b);
};
template <>
struct find_byte_form<FORM_AVX2> {
    static constexpr bool PLAIN_FORM = false;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to, uint8_t b);
};
template <>
struct last_line_feed_form<FORM_SSE2> {
    static constexpr bool PLAIN_FORM = false;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to);
};
template <>
struct last_line_feed_form<FORM_AVX2> {
    static constexpr bool PLAIN_FORM = false;
    static const uint8_t *apply(const uint8_t *from, const uint8_t *to);
};

#endif

// memchr takes no null pointer, even for no bytes.
inline const uint8_t *find_byte_by_library(const uint8_t *from, const uint8_t *to, uint8_t b)
{
    return from < to ? static_cast<const uint8_t *>(std::memchr(from, b, size_t(to - from))) : nullptr;
}

inline const uint8_t *find_byte(const uint8_t *from, const uint8_t *to, uint8_t b, kernel_choice k)
{
    if (library_serves(k))
        return find_byte_by_library(from, to, b);
    return by_form<find_byte_form>(k.form, from, to, b);
}

// For a field or a short line, where the vector forms' set-up costs more
// than they save: so the plain and string forms only. Needs m >= 1.
template <kernel_form F, bool C_LIBRARY>
const uint8_t *search_line(const uint8_t *keyword, size_t m, const uint8_t *from, const uint8_t *to)
{
    if (size_t(to - from) < m)
        return nullptr;
    const uint8_t *last = to - m;
    for (const uint8_t *p = from; p <= last; ++p) {
        p = find_byte(p, last + 1, keyword[0], {F, C_LIBRARY});
        if (p == nullptr)
            return nullptr;
        if (bytes_equal_form<F>::apply(p, keyword, m))
            return p;
    }
    return nullptr;
}

template <kernel_form F>
struct find_in_line_form {
    static constexpr bool PLAIN_FORM = true;
    static const uint8_t *apply(const uint8_t *keyword, size_t m, const uint8_t *from, const uint8_t *to, bool c_library)
    {
        return c_library ? search_line<FORM_PLAIN, true>(keyword, m, from, to)
                         : search_line<FORM_PLAIN, false>(keyword, m, from, to);
    }
};

#if LSIFT_STRING_FORMS
template <>
struct find_in_line_form<FORM_STRINGS> {
    static constexpr bool PLAIN_FORM = false;
    static const uint8_t *apply(const uint8_t *keyword, size_t m, const uint8_t *from, const uint8_t *to, bool)
    {
        return search_line<FORM_STRINGS, false>(keyword, m, from, to);
    }
};
#endif

// start is one past the last LF in [from, h), or from; end the first LF in
// [h, to), or nullptr. The AVX2 and AVX-512 forms look at 128 bytes each way
// at once, so that where a hit lies in its line steers no branch.
struct line_bounds {
    const uint8_t *start;
    const uint8_t *end;
};

template <kernel_form F>
struct line_around_form {
    static constexpr bool PLAIN_FORM = composite_counts_as_plain(F);
    static line_bounds apply(const uint8_t *from, const uint8_t *h, const uint8_t *to, bool c_library)
    {
        const uint8_t *lf = last_line_feed_form<F>::apply(from, h);
        return {lf != nullptr ? lf + 1 : from, find_byte(h, to, '\n', {F, c_library})};
    }
};

#if LSIFT_VECTOR_FORMS
template <>
struct line_around_form<FORM_AVX2> {
    static constexpr bool PLAIN_FORM = false;
    static line_bounds apply(const uint8_t *from, const uint8_t *h, const uint8_t *to, bool c_library);
};
template <>
struct line_around_form<FORM_AVX512> {
    static constexpr bool PLAIN_FORM = false;
    static line_bounds apply(const uint8_t *from, const uint8_t *h, const uint8_t *to, bool c_library);
};
#endif

inline line_bounds line_around(const uint8_t *from, const uint8_t *h, const uint8_t *to, kernel_choice k)
{
    return by_form<line_around_form>(k.form, from, h, to, library_serves(k));
}

inline const uint8_t *find_in_line(const uint8_t *keyword, size_t m, const uint8_t *from, const uint8_t *to,
                                 kernel_choice k)
{
    return by_form<find_in_line_form>(k.form, keyword, m, from, to, library_serves(k));
}

inline const uint8_t *last_line_feed(const uint8_t *from, const uint8_t *to, kernel_choice k)
{
    return by_form<last_line_feed_form>(k.form, from, to);
}

inline bool bytes_equal(const uint8_t *p, const uint8_t *q, size_t n, kernel_choice k)
{
    return by_form<bytes_equal_form>(k.form, p, q, n);
}

inline void copy_bytes(uint8_t *dst, const uint8_t *src, size_t n, kernel_choice k)
{
    if (library_serves(k)) {
        if (n > 0)  // memcpy takes no null pointer, even for no bytes
            std::memcpy(dst, src, n);
        return;
    }
    by_form<copy_bytes_form>(k.form, dst, src, n);
}

inline void move_bytes_down(uint8_t *dst, const uint8_t *src, size_t n, kernel_choice k)
{
    by_form<move_bytes_down_form>(k.form, dst, src, n);
}
