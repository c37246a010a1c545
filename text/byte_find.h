// The byte search and the byte comparison of the hot loops: where the next
// LF, or the keyword's rarest byte, is, and whether a candidate is the
// keyword. The program's own, so that no loop over a read's bytes leans on
// the speed of the system's C library (a byte loop in some): vector forms
// beside the plain one, every level giving the same answers.
#pragma once

#include "simd.h"

#include <cstddef>
#include <cstdint>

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
