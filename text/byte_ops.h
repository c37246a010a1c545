// The byte search, comparison and copy of the hot loops: where the next
// LF, or the keyword's rarest byte, is, whether a candidate is the keyword,
// and the copy of a chosen line into the output. The program's own, so that
// no loop over a read's bytes leans on the speed of the system's C library
// (a byte loop in some, a costly call in others): the search has vector
// forms beside the plain one, every level giving the same answers.
#pragma once

#include "simd.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// First byte equal to b in [from, to), nullptr when there is none. Reads no
// byte outside [from, to).
const uint8_t *find_byte(const uint8_t *from, const uint8_t *to, uint8_t b, simd_level level);

// The same search, always by this program's kernel of the level: find_byte
// hands the vector levels to the C library where that is measured as fast
// (glibc's), and the tests hold every kernel against the plain form.
const uint8_t *find_byte_by_kernel(const uint8_t *from, const uint8_t *to, uint8_t b, simd_level level);

// p[0, n) == q[0, n). The candidates it confirms are a keyword long, a few
// bytes: a call into the C library costs more than the loop.
inline bool bytes_equal(const uint8_t *p, const uint8_t *q, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}

// dst[0, n) = src[0, n), the two apart. Lines and line ends are short: they
// go in moves of 8 bytes (a memcpy of a fixed size is a move, no call), the
// last one ending at the end; only a long stretch is the C library's.
inline void copy_bytes(uint8_t *dst, const uint8_t *src, size_t n)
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
