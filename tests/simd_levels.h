// Every vector level this build and CPU can run, the plain one first, so a
// kernel's test runs once for each.
#pragma once

#include "text/simd.h"

#include <cstdlib>
#include <vector>

inline std::vector<simd_level> levels_here()
{
    std::vector<simd_level> levels = {SIMD_PLAIN};
    for (simd_level l : {SIMD_SSE2, SIMD_AVX2})
        if (l <= best_simd_level())
            levels.push_back(l);
    return levels;
}

// The levels the whole read loop is run at against the model. On an
// emulated CPU model (the runs under qemu-user, tests/qemu, name it in
// LSIFT_TEST_CPU_MODEL) the plain level only where the model has no other:
// the plain forms are the same code on any CPU, the host's run of the suite
// takes them, and an emulated run of the read loop is slow. The kernels'
// own tests still run at every level there.
inline std::vector<simd_level> read_loop_levels_here()
{
    std::vector<simd_level> levels = levels_here();
    const char *model = std::getenv("LSIFT_TEST_CPU_MODEL");
    if (model != nullptr && *model != 0 && levels.size() > 1)
        levels.erase(levels.begin());
    return levels;
}
