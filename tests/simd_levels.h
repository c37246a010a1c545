// Every vector level this build and CPU can run, the plain one first, so a
// kernel's test runs once for each.
#pragma once

#include "text/simd.h"

#include <vector>

inline std::vector<simd_level> levels_here()
{
    std::vector<simd_level> levels = {SIMD_PLAIN};
    for (simd_level l : {SIMD_SSE2, SIMD_AVX2})
        if (l <= best_simd_level())
            levels.push_back(l);
    return levels;
}
