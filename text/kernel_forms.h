// A kernel family is a class template on the form with one static function,
// apply, and PLAIN_FORM: the primary template is the plain form, its
// specialisations the other forms. Every form gives the plain one's answers.
#pragma once

#include "../platform/hot_loops.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// Each where the platform takes it and the compiler can target it; the
// tests' copy of the layers sets LSIFT_TESTED_STRING_FORMS, to run what the
// DOS program runs.
#ifndef LSIFT_TESTED_STRING_FORMS
#define LSIFT_TESTED_STRING_FORMS 0
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define LSIFT_STRING_FORMS (LSIFT_PLATFORM_STRING_FORMS || LSIFT_TESTED_STRING_FORMS)
#define LSIFT_VECTOR_FORMS LSIFT_PLATFORM_VECTOR_FORMS
#else
#define LSIFT_STRING_FORMS 0
#define LSIFT_VECTOR_FORMS 0
#endif

// 1 in a test build whose vector forms run on any x86-64 CPU, emulated.
#ifndef LSIFT_EMULATED_FORMS
#define LSIFT_EMULATED_FORMS 0
#endif

enum kernel_form : uint8_t {
    FORM_PLAIN,    // byte loops only: any CPU
    FORM_SSE2,     // 16 bytes at a time
    FORM_AVX2,     // 32 bytes at a time
    FORM_STRINGS,  // REPNE SCASB, REPE CMPSB, REP MOVSD: one instruction a stretch
    FORM_AVX512,   // 64 bytes at a time, compared into mask registers (AVX-512BW)
};

// c_library: memchr and memcpy take the byte search and the copy.
struct kernel_choice {
    kernel_form form;
    bool c_library;
};

// The plain forms alone, for what is not a hot loop (the messages).
constexpr kernel_choice PLAIN_KERNELS = {FORM_PLAIN, false};

// As CPUID and XGETBV tell them.
struct cpu_features {
    bool sse2;
    bool avx2;
    bool os_saves_ymm;  // the system saves the 256-bit registers
    bool avx512f;
    bool avx512bw;
    bool bmi2;
    bool os_saves_zmm;  // and the 512-bit ones and the mask registers
};

// None where the build holds no vector forms.
cpu_features this_cpu_features();

// The best vector form a CPU with these features runs, at or below cap.
kernel_form best_vector_form(const cpu_features &cpu, kernel_form cap);

// LSIFT_FORM's value (nullptr: unset): plain, sse2, avx2 or avx512; any
// other value holds nothing back.
kernel_form form_cap_of(const char *setting);

kernel_form best_kernel_form(const hot_loop_defaults &system, kernel_form cap = FORM_AVX512);

// The DOS program's dispatches fold away.
constexpr bool ONLY_STRING_FORMS = THIS_SYSTEM_HOT_LOOPS.string_forms && !LSIFT_VECTOR_FORMS;

// The order of the forms, written here alone: best first, each with the
// form below it, whose code runs where a family has none of its own. The
// string instructions fall to plain.
struct form_rung {
    kernel_form form;
    kernel_form below;
};
constexpr form_rung FORM_ORDER[] = {
    {FORM_AVX512, FORM_AVX2}, {FORM_AVX2, FORM_SSE2}, {FORM_SSE2, FORM_PLAIN}, {FORM_STRINGS, FORM_PLAIN}, {FORM_PLAIN, FORM_PLAIN},
};

constexpr size_t FORM_COUNT = sizeof FORM_ORDER / sizeof FORM_ORDER[0];

constexpr kernel_form form_below(kernel_form form)
{
    for (const form_rung &r : FORM_ORDER)
        if (r.form == form)
            return r.below;
    return FORM_PLAIN;
}

// Whether form is floor or falls to it.
constexpr bool at_or_above(kernel_form form, kernel_form floor)
{
    for (; form != FORM_PLAIN; form = form_below(form))
        if (form == floor)
            return true;
    return floor == FORM_PLAIN;
}

// PLAIN_FORM of a primary template that calls other families in its own
// form F: at AVX-512 those would run AVX2 or lower, so its own form below
// runs instead.
constexpr bool composite_counts_as_plain(kernel_form f)
{
    return f == FORM_PLAIN || f == FORM_AVX512;
}

template <template <kernel_form> class Family, kernel_form F>
constexpr kernel_form form_run_for()
{
    if constexpr (F == FORM_PLAIN)
        return FORM_PLAIN;
    else if constexpr ((F == FORM_STRINGS ? LSIFT_STRING_FORMS : LSIFT_VECTOR_FORMS) && !Family<F>::PLAIN_FORM)
        return F;
    else
        return form_run_for<Family, form_below(F)>();
}

// Whether Family runs G's code for form, G one of its own forms.
template <template <kernel_form> class Family, kernel_form G, size_t I = 0>
constexpr bool runs_as(kernel_form form)
{
    if constexpr (I == FORM_COUNT)
        return false;
    else
        return (form == FORM_ORDER[I].form && form_run_for<Family, FORM_ORDER[I].form>() == G) ||
               runs_as<Family, G, I + 1>(form);
}

template <template <kernel_form> class Family, size_t I, class... Args>
inline auto by_form_from(kernel_form form, Args &&...args)
{
    constexpr kernel_form G = FORM_ORDER[I].form;
    if constexpr (G == FORM_PLAIN) {
        (void)form;
        return Family<FORM_PLAIN>::apply(std::forward<Args>(args)...);
    } else {
        if constexpr (form_run_for<Family, G>() == G) {
            if (runs_as<Family, G>(form))
                return Family<G>::apply(std::forward<Args>(args)...);
        }
        return by_form_from<Family, I + 1>(form, std::forward<Args>(args)...);
    }
}

// The one dispatch.
template <template <kernel_form> class Family, class... Args>
inline auto by_form(kernel_form form, Args &&...args)
{
    if constexpr (ONLY_STRING_FORMS && LSIFT_STRING_FORMS) {
        (void)form;
        (void)Family<FORM_STRINGS>::PLAIN_FORM;
        return Family<FORM_STRINGS>::apply(std::forward<Args>(args)...);
    } else {
        return by_form_from<Family, 0>(form, std::forward<Args>(args)...);
    }
}

// Asks the dispatch itself, through a family that only tells its form.
template <template <kernel_form> class Family>
struct form_probe {
    template <kernel_form F>
    struct of {
        static constexpr bool PLAIN_FORM = Family<F>::PLAIN_FORM;
        static kernel_form apply() { return F; }
    };
};

template <template <kernel_form> class Family>
inline kernel_form form_that_runs(kernel_form form)
{
    return by_form<form_probe<Family>::template of>(form);
}

// Asked of the dispatch, so that the DOS program's calls fold to a constant.
template <template <kernel_form> class Family>
struct own_form_probe {
    template <kernel_form F>
    struct of {
        static constexpr bool PLAIN_FORM = Family<F>::PLAIN_FORM;
        static bool apply() { return !PLAIN_FORM; }
    };
};

template <template <kernel_form> class Family>
inline bool has_own_form(kernel_form form)
{
    return by_form<own_form_probe<Family>::template of>(form);
}

// Never in the DOS program, whose calls then hold no code for it.
constexpr bool library_serves(kernel_choice k)
{
    return !ONLY_STRING_FORMS && k.c_library;
}

// Where bit masks of 64 bytes pay for themselves.
constexpr bool is_vector_form(kernel_form form)
{
    return LSIFT_VECTOR_FORMS && at_or_above(form, FORM_SSE2);
}
