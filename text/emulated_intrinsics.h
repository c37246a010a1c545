// The intrinsics of the vector forms in the emulated-forms build
// (LSIFT_EMULATED_FORMS): SIMDe's portable ones under the x86 names, and the
// few that SIMDe 0.7.4 lacks or gets wrong. That build compiles the forms with no target
// attribute, so that every form, AVX-512 too, runs on any x86-64 CPU.
#pragma once

#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>

#include <cstdint>

// Only the bytes in mask are read (the others are 0), so that the
// sanitizers still see a read outside the range the mask keeps to.
inline simde__m512i emulated_maskz_loadu_epi8(uint64_t mask, const void *from)
{
    alignas(64) uint8_t bytes[64] = {};
    const uint8_t *p = static_cast<const uint8_t *>(from);
    for (int i = 0; i < 64; ++i)
        if ((mask >> i) & 1)
            bytes[i] = p[i];
    return simde_mm512_load_si512(bytes);
}

inline uint64_t emulated_cvtmask64_u64(uint64_t mask)
{
    return mask;
}

// 1 where no bit of a or b is set.
inline unsigned char emulated_kortestz_mask64_u8(uint64_t a, uint64_t b)
{
    return (a | b) == 0;
}

// SIMDe 0.7.4's answers 1 wherever each 128-bit half of a & b holds a zero
// quadword; this one only where no bit of a & b is set.
inline int emulated_testz_si256(simde__m256i a, simde__m256i b)
{
    uint64_t x[4], y[4];
    simde_mm256_storeu_si256(x, a);
    simde_mm256_storeu_si256(y, b);
    return ((x[0] & y[0]) | (x[1] & y[1]) | (x[2] & y[2]) | (x[3] & y[3])) == 0;
}
#undef _mm256_testz_si256
#define _mm256_testz_si256(a, b) emulated_testz_si256((a), (b))

#ifndef __mmask64
#define __mmask64 simde__mmask64
#endif
#ifndef _mm512_maskz_loadu_epi8
#define _mm512_maskz_loadu_epi8(mask, from) emulated_maskz_loadu_epi8((mask), (from))
#endif
#ifndef _cvtmask64_u64
#define _cvtmask64_u64(mask) emulated_cvtmask64_u64(mask)
#endif
#ifndef _kortestz_mask64_u8
#define _kortestz_mask64_u8(a, b) emulated_kortestz_mask64_u8((a), (b))
#endif
