// For the sources that hold vector kernels: which instruction sets this
// build can compile, and the attributes that let one function use SSE2 or
// AVX2 while the rest of the program runs on any CPU of its target. The
// 32-bit Windows programs' baseline is an i686 without SSE2, so their vector
// forms too are chosen at run time (best_simd_level). The DOS program keeps
// plain 386 code throughout.
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) && !defined(LSIFT_DOS)
#include <immintrin.h>
#define LSIFT_SSE2 1
#define LSIFT_AVX2 1
#if defined(__SSE2__)
#define TARGET_SSE2
#else
#define TARGET_SSE2 __attribute__((target("sse2")))
#endif
#define TARGET_AVX2 __attribute__((target("avx2")))
#endif
