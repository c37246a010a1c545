// The forms of the hot loops' kernels, and the one dispatch that runs a
// kernel family in the form chosen. Every form gives the answers of the
// plain one.
//
// A kernel family is a class template on the form with one static function,
// run, and PLAIN_FORM: the primary template is the plain form (PLAIN_FORM
// true), and the other forms are its specialisations (PLAIN_FORM false),
// written beside it in the same file. A form a family has no specialisation
// for runs the nearest lower form it has: AVX-512 the AVX2 one, AVX2 the
// SSE2 one, SSE2 and the string instructions the plain one. A primary
// template whose plain form calls other families in its own form F (the
// block search, the line around a place) sets PLAIN_FORM to
// composite_counts_as_plain(F), so that the string and SSE2 forms reach theirs.
#pragma once

#include "../platform/hot_loops.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// Whether this build holds the x86 vector forms (LSIFT_VECTOR_FORMS) and the
// string-instruction forms (LSIFT_STRING_FORMS), 1 or 0: each where the
// platform takes it and the compiler can target it. The host's tests are
// built on a copy of the layers with LSIFT_TESTED_STRING_FORMS set, so that
// they run what the DOS program runs.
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

// 1 in the emulated-forms build, a test build whose vector forms are
// compiled against a portable emulation of their intrinsics (vector_kernels.h),
// so that every one of them runs on any x86-64 CPU; 0 in the programs.
#ifndef LSIFT_EMULATED_FORMS
#define LSIFT_EMULATED_FORMS 0
#endif

// The vector forms in the order of the CPUs that run them, then the string
// instructions; AVX-512 came last, so the numbers before it stay as they
// were.
enum kernel_form : uint8_t {
    FORM_PLAIN,    // byte loops only: any CPU
    FORM_SSE2,     // 16 bytes at a time
    FORM_AVX2,     // 32 bytes at a time
    FORM_STRINGS,  // REPNE SCASB, REPE CMPSB, REP MOVSD: one instruction a stretch
    FORM_AVX512,   // 64 bytes at a time, compared into mask registers (AVX-512BW)
};

// What the hot loops run: the form, and whether the C library's memchr and
// memcpy take the byte search and the copy. One value of the read choices,
// handed down to every kernel call.
struct kernel_choice {
    kernel_form form;
    bool c_library;
};

// The plain forms alone, for what is not a hot loop (the messages).
constexpr kernel_choice PLAIN_KERNELS = {FORM_PLAIN, false};

// What the vector forms need of the CPU and of the system, as CPUID and
// XGETBV tell it.
struct cpu_features {
    bool sse2;
    bool avx2;
    bool os_saves_ymm;  // the system saves the 256-bit registers
    bool avx512f;
    bool avx512bw;
    bool bmi2;
    bool os_saves_zmm;  // and the 512-bit ones and the mask registers
};

// This CPU's, read anew at each call; none of them where the build holds no
// vector forms.
cpu_features this_cpu_features();

// The best vector form a CPU with these features runs, at or below cap.
kernel_form best_vector_form(const cpu_features &cpu, kernel_form cap);

// The cap that a value of LSIFT_FORM (nullptr: unset) puts on the vector
// forms: plain, sse2, avx2 or avx512; any other value holds nothing back.
kernel_form form_cap_of(const char *setting);

// The form a system's programs run on this CPU: the string instructions
// where the system takes them, else the best vector form the CPU has (at or
// below cap). Called once, at start-up. Two functions rather than a default
// cap, so that the DOS program passes no cap it ignores.
kernel_form best_kernel_form(const hot_loop_defaults &system);
kernel_form best_kernel_form(const hot_loop_defaults &system, kernel_form cap);

// The DOS program runs the string forms alone: every form is that one, and
// its dispatches fold away.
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

// PLAIN_FORM of a primary template whose plain form calls other families in
// its own form F: that is F's code but at AVX-512, where the families it
// calls would run their AVX2 forms or lower, so the form below (its own
// AVX2 one, where it has one) runs in its place.
constexpr bool composite_counts_as_plain(kernel_form f)
{
    return f == FORM_PLAIN || f == FORM_AVX512;
}

// The form whose code Family runs for F in this build: F where the build
// holds F and the family has a form of its own for it, else the one below's.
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

// Family<G>::apply for the first G in FORM_ORDER, from the I-th on, whose
// code runs for form.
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

// The one dispatch: Family<G>::apply(args...) for G the form whose code runs
// for the form chosen (form_run_for).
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

// The form whose code by_form runs for form: the one dispatch asked, of a
// family that only tells the form it was given.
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

// Whether Family has a form of its own for form, beside its plain one: the
// dispatch asked directly, which the DOS program's calls fold to a constant.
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

// Whether the C library takes the byte search and the copy: never in the DOS
// program, whose calls then hold no code for it.
constexpr bool library_serves(kernel_choice k)
{
    return !ONLY_STRING_FORMS && k.c_library;
}

// Whether a form tests many bytes in one step, so that bit masks of 64
// bytes pay for themselves.
constexpr bool is_vector_form(kernel_form form)
{
    return LSIFT_VECTOR_FORMS && at_or_above(form, FORM_SSE2);
}
