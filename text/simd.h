// Vector instructions the block scans may use, and which of them this CPU
// runs. Every scan has a plain form, so any level gives the same answers.
#pragma once

#include <cstdint>

enum simd_level : uint8_t {
    SIMD_PLAIN,  // byte loops only: any 386
    SIMD_SSE2,   // 16 bytes at a time
    SIMD_AVX2,   // 32 bytes at a time
};

// The best level this build and this CPU can run, from CPUID: called once,
// at the start of a run.
simd_level best_simd_level();
