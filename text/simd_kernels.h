// For the sources that hold vector kernels: which instruction sets this
// build can compile, and the attribute that lets one function use AVX2 while
// the rest of the program runs on any x86-64 CPU.
#pragma once

#include "simd.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define LSIFT_SSE2 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LSIFT_AVX2 1
#define TARGET_AVX2 __attribute__((target("avx2")))
#endif
