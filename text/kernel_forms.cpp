/*
 * Picks the form the hot loops run in. best_kernel_form takes the string instructions first if
 * system and build both allow them, else it feeds what this_cpu_features read from the processor
 * into best_vector_form, which returns the highest level at or below the cap, with plain as the
 * last resort. form_cap_of turns a setting's text into such a cap.
 */
#include "kernel_forms.h"

#if LSIFT_VECTOR_FORMS
#include <cpuid.h>
#endif

cpu_features this_cpu_features()
{
    cpu_features cpu = {};
#if LSIFT_VECTOR_FORMS
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return cpu;
    cpu.sse2 = (d & bit_SSE2) != 0;
    if ((c & bit_OSXSAVE) != 0) {
        // XCR0: bits 1-2 the SSE and AVX state, bits 5-7 the masks and the
        // upper halves and upper sixteen of the 512-bit registers.
        unsigned xcr0_low = 0, xcr0_high = 0;
        // XGETBV faults unless the system has set OSXSAVE, hence the test around it. When it is
        // skipped, both os_saves flags stay false and rule out AVX2 and AVX-512 whatever leaf 7
        // reports.
        __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
        cpu.os_saves_ymm = (xcr0_low & 0x06) == 0x06;
        cpu.os_saves_zmm = (xcr0_low & 0xE0) == 0xE0;
    }
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) {
        cpu.avx2 = (b & bit_AVX2) != 0;
        cpu.bmi2 = (b & bit_BMI2) != 0;
        cpu.avx512f = (b & bit_AVX512F) != 0;
        cpu.avx512bw = (b & bit_AVX512BW) != 0;
    }
#endif
    return cpu;
}

kernel_form best_vector_form(const cpu_features &cpu, kernel_form cap)
{
    // The AVX-512 level runs the AVX2 form of a family without its own.
    const bool avx2 = cpu.avx2 && cpu.os_saves_ymm;
    if (cap == FORM_AVX512 && avx2 && cpu.avx512f && cpu.avx512bw && cpu.bmi2 && cpu.os_saves_zmm)
        return FORM_AVX512;
    if (at_or_above(cap, FORM_AVX2) && avx2)
        return FORM_AVX2;
    if (cap != FORM_PLAIN && cpu.sse2)
        return FORM_SSE2;
    return FORM_PLAIN;
}

kernel_form form_cap_of(const char *setting)
{
    if (setting == nullptr)
        return FORM_AVX512;
    const struct {
        const char *name;
        kernel_form form;
    } caps[] = {{"plain", FORM_PLAIN}, {"sse2", FORM_SSE2}, {"avx2", FORM_AVX2}, {"avx512", FORM_AVX512}};
    for (const auto &cap : caps) {
        int i = 0;
        // Stops at the first difference, so setting is not read past its terminator. Both must end
        // together: "avx" and "avx25" match nothing.
        while (cap.name[i] != 0 && cap.name[i] == setting[i])
            ++i;
        if (cap.name[i] == 0 && setting[i] == 0)
            return cap.form;
    }
    return FORM_AVX512;
}

kernel_form best_kernel_form(const hot_loop_defaults &system, kernel_form cap)
{
    if (system.string_forms && LSIFT_STRING_FORMS)
        return FORM_STRINGS;
    if (LSIFT_VECTOR_FORMS && system.vector_forms)
        return best_vector_form(this_cpu_features(), cap);
    return FORM_PLAIN;
}
