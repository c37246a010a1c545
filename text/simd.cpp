#include "simd.h"

#include "vector_forms.h"

simd_level best_simd_level()
{
#if LSIFT_VECTOR_FORMS
    // CPUID, and for AVX2 whether the system saves the 256-bit registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return SIMD_AVX2;
    if (__builtin_cpu_supports("sse2"))
        return SIMD_SSE2;
#endif
    return SIMD_PLAIN;
}
