// Prints the vector form (0 plain, 1 SSE2, 2 AVX2, 4 AVX-512) that the
// programs choose at start-up on this CPU, under LSIFT_FORM as they read it:
// the same call, from the same start-up, built by the same toolchain. For
// the wine tests and the runs on emulated CPUs only; not shipped.
#include "editions/start_up.h"

#include <cstdio>

int main()
{
    std::printf("%d\n", int(start_up_read_choices().kernels.form));
    return 0;
}
