// For the sources that hold vector forms of kernels: the attributes that let
// one function use SSE2 or AVX2 while the rest of the program runs on any CPU
// of its target. The 32-bit Windows programs' baseline is an i686 without
// SSE2, so their vector forms too are chosen at run time (best_kernel_form).
#pragma once

#include "kernel_forms.h"

#include <cstdint>

#if LSIFT_VECTOR_FORMS
#if LSIFT_EMULATED_FORMS
#include "emulated_intrinsics.h"

// Every form on the build's baseline: the emulation needs no instruction set.
#define TARGET_SSE2
#define TARGET_AVX2
#define TARGET_AVX512
#else
#include <immintrin.h>

#if defined(__SSE2__)
#define TARGET_SSE2
#else
#define TARGET_SSE2 __attribute__((target("sse2")))
#endif
#define TARGET_AVX2 __attribute__((target("avx2")))
#define TARGET_AVX512 __attribute__((target("avx2,avx512f,avx512bw,bmi,bmi2,popcnt,lzcnt")))
#endif

// The sum of the byte counters of the AVX2 scans.
TARGET_AVX2 inline uint64_t sum_counters_avx2(__m256i counters)
{
    __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
    __m128i pair = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return uint64_t(uint32_t(_mm_cvtsi128_si32(pair))) + uint64_t(uint32_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(pair, pair))));
}

#endif
