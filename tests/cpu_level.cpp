// Prints the vector form (0 plain, 1 SSE2, 2 AVX2, 4 AVX-512) that the programs choose
// at start-up on this CPU: the same call, from the same text layer, built by
// the same toolchain. For the wine tests and the runs on emulated CPUs only;
// not shipped.
#include "text/kernel_forms.h"

#include <cstdio>

int main()
{
    std::printf("%d\n", int(best_kernel_form(THIS_SYSTEM_HOT_LOOPS)));
    return 0;
}
