#include "kernel_forms.h"

kernel_form best_kernel_form(const hot_loop_defaults &system)
{
    if (system.string_forms && LSIFT_STRING_FORMS)
        return FORM_STRINGS;
#if LSIFT_VECTOR_FORMS
    if (system.vector_forms) {
        // CPUID, and for AVX2 and AVX-512 whether the system saves the
        // 256-bit and 512-bit registers and the masks.
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("bmi2"))
            return FORM_AVX512;
        if (__builtin_cpu_supports("avx2"))
            return FORM_AVX2;
        if (__builtin_cpu_supports("sse2"))
            return FORM_SSE2;
    }
#endif
    return FORM_PLAIN;
}
