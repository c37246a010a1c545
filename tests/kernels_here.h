// Every kernel form this build and CPU can run, so that a kernel's test runs
// once for each: the plain forms first, the vector forms up to the best one
// the CPU has (all of them in the emulated-forms build), the string
// instructions where the build holds them, and the
// C library's search and copy beside the best form.
#pragma once

#include "text/kernel_forms.h"

#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<kernel_form> vector_forms_here()
{
    // The emulated forms run on any CPU.
    const kernel_form best = LSIFT_EMULATED_FORMS ? FORM_AVX512 : best_kernel_form(POSIX_HOT_LOOPS);
    std::vector<kernel_form> forms = {FORM_PLAIN};
    for (kernel_form f : {FORM_SSE2, FORM_AVX2, FORM_AVX512})
        if (LSIFT_VECTOR_FORMS && f <= best)
            forms.push_back(f);
    return forms;
}

inline std::vector<kernel_choice> kernels_here()
{
    std::vector<kernel_choice> kernels;
    for (kernel_form f : vector_forms_here())
        kernels.push_back({f, false});
    if (LSIFT_STRING_FORMS)
        kernels.push_back({FORM_STRINGS, false});
    kernels.push_back({vector_forms_here().back(), true});
    return kernels;
}

inline std::string name_of(kernel_choice k)
{
    static const char *const names[] = {"plain", "SSE2", "AVX2", "string instructions", "AVX-512"};
    return std::string(names[k.form]) + (k.c_library ? " with the C library" : "");
}

// Whether the whole read loop runs at a vector form here. On an emulated CPU
// model (the runs under qemu-user, tests/qemu, name it in
// LSIFT_TEST_CPU_MODEL) the read loop leaves out the plain form where the
// model has another: the plain forms are the same code on any CPU, the
// host's run of the suite takes them, and an emulated run of the read loop
// is slow. The kernels' own tests still run in every form there.
inline bool read_loop_skips_plain_here()
{
    const char *model = std::getenv("LSIFT_TEST_CPU_MODEL");
    return model != nullptr && *model != 0 && vector_forms_here().size() > 1;
}
