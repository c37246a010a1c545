// The byte search, comparison and copy of the hot loops: where the next
// LF (or the last one before a place), or the keyword's rarest byte, is,
// whether a candidate is the keyword, and the copy of a chosen line into
// the output. The program's own where the system's C library would be slow
// in these loops; the searches have vector forms beside the plain one, every
// level giving the same answers.
#pragma once

#include "byte_strings.h"
#include "simd.h"
#include "../platform/hot_loops.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// First byte equal to b in [from, to), nullptr when there is none, by this
// program's kernel of the level. Reads no byte outside [from, to).
const uint8_t *find_byte_by_kernel(const uint8_t *from, const uint8_t *to, uint8_t b, simd_level level);

// The same, by the C library where it serves.
inline const uint8_t *find_byte(const uint8_t *from, const uint8_t *to, uint8_t b, simd_level level)
{
#if LSIFT_STRING_OPS
    if (STRING_INSTRUCTIONS_SERVE)
        return find_byte_by_strings(from, to, b);
#endif
    if (C_LIBRARY_SERVES)
        return from < to ? static_cast<const uint8_t *>(std::memchr(from, b, size_t(to - from))) : nullptr;
    return find_byte_by_kernel(from, to, b, level);
}

// Last LF in [from, to), nullptr when there is none.
const uint8_t *last_line_feed(const uint8_t *from, const uint8_t *to, simd_level level);

// p[0, n) == q[0, n). The candidates it confirms are a keyword long, a few
// bytes: a call into the C library costs more than the loop (measured with
// glibc too).
inline bool bytes_equal(const uint8_t *p, const uint8_t *q, size_t n)
{
#if LSIFT_STRING_OPS
    if (STRING_INSTRUCTIONS_SERVE)
        return bytes_equal_by_strings(p, q, n);
#endif
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}

// dst[0, n) = src[0, n), the two apart, without the C library for a short
// stretch: moves of 8 bytes (a memcpy of a fixed size is a move, no call),
// the last one ending at the end. Lines and line ends are short.
inline void copy_bytes_by_moves(uint8_t *dst, const uint8_t *src, size_t n)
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

// dst[0, n) = src[0, n) where dst <= src, the two may overlap.
inline void move_bytes_down(uint8_t *dst, const uint8_t *src, size_t n)
{
#if LSIFT_STRING_OPS
    if (STRING_INSTRUCTIONS_SERVE)
        return copy_bytes_by_strings(dst, src, n);
#endif
    std::memmove(dst, src, n);
}

inline void copy_bytes(uint8_t *dst, const uint8_t *src, size_t n)
{
#if LSIFT_STRING_OPS
    if (STRING_INSTRUCTIONS_SERVE)
        return copy_bytes_by_strings(dst, src, n);
#endif
    if (!C_LIBRARY_SERVES)
        copy_bytes_by_moves(dst, src, n);
    else if (n > 0)  // memcpy takes no null pointer, even for no bytes
        std::memcpy(dst, src, n);
}
