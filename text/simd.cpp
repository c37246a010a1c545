#include "simd.h"

simd_level best_simd_level()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return SIMD_AVX2;
#endif
#if defined(__SSE2__)
    return SIMD_SSE2;
#else
    return SIMD_PLAIN;
#endif
}
