// Prints the vector level (0 plain, 1 SSE2, 2 AVX2) that the programs
// choose at start-up on this CPU: the same call, from the same text layer,
// built by the same toolchain. For the wine tests and the runs on emulated
// CPUs only; not shipped.
#include "text/simd.h"

#include <cstdio>

int main()
{
    std::printf("%d\n", int(best_simd_level()));
    return 0;
}
