// The vector form the programs run is the one the CPU offers: on this machine
// as Linux tells it, in the 64-bit build and in the 32-bit one, whose
// baseline has no SSE2 at all; and on each CPU model the suite runs on
// under qemu-user (tests/qemu/run-on-cpu-models.sh), as the table of the
// models says, since the emulated CPU is not the one /proc/cpuinfo tells of.
#include "cpu_flags.h"
#include "editions/start_up.h"
#include "text/kernel_forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct cpu_model {
    const char *name;  // as qemu names it, with the vector features added to it
    kernel_form form;
};

const cpu_model CPU_MODELS[] = {
    {"qemu64", FORM_SSE2},         // SSE2 and no later vector set
    {"Nehalem", FORM_SSE2},        // up to SSE4.2
    {"SandyBridge", FORM_SSE2},    // AVX without AVX2
    {"Haswell", FORM_AVX2},
    {"pentium2", FORM_PLAIN},      // MMX only
    {"pentium3", FORM_PLAIN},      // SSE without SSE2
    {"pentium3,+sse2", FORM_SSE2},
};

TEST(kernel_forms, best_form_is_the_one_the_cpu_offers)
{
    // Set by the runner of the emulated CPUs, for this test alone.
    const char *model = std::getenv("LSIFT_TEST_CPU_MODEL");
    if (model != nullptr && *model != 0) {
        for (const cpu_model &m : CPU_MODELS)
            if (std::string(m.name) == model) {
                EXPECT_EQ(int(m.form), int(best_kernel_form(THIS_SYSTEM_HOT_LOOPS))) << model;
                return;
            }
        FAIL() << "no form is known for the CPU model " << model << ": add it to CPU_MODELS";
    }
    // A build without the vector forms (not x86) runs the plain ones on any CPU.
    const int offered = LSIFT_VECTOR_FORMS ? level_in_proc_cpuinfo() : int(FORM_PLAIN);
    if (offered < 0)
        GTEST_SKIP() << "no /proc/cpuinfo";
    EXPECT_EQ(offered, int(best_kernel_form(THIS_SYSTEM_HOT_LOOPS)));
}

// The form a CPU's features bring, each feature a form needs missing in
// turn: the CPU choice as its own function, whatever CPU runs the test.
TEST(kernel_forms, best_form_by_the_cpu_features)
{
    struct row {
        const char *cpu;
        cpu_features features;  // sse2, avx2, os_saves_ymm, avx512f, avx512bw, bmi2, os_saves_zmm
        kernel_form form;
    };
    const row rows[] = {
        {"none", {false, false, false, false, false, false, false}, FORM_PLAIN},
        {"SSE2", {true, false, false, false, false, false, false}, FORM_SSE2},
        {"AVX2, the system saving no 256-bit registers", {true, true, false, false, false, false, false}, FORM_SSE2},
        {"AVX2", {true, true, true, false, false, true, false}, FORM_AVX2},
        {"AVX-512F without BW", {true, true, true, true, false, true, true}, FORM_AVX2},
        {"AVX-512BW without BMI2", {true, true, true, true, true, false, true}, FORM_AVX2},
        {"AVX-512BW, the system saving no 512-bit registers", {true, true, true, true, true, true, false}, FORM_AVX2},
        {"AVX-512BW, the system saving no 256-bit registers", {true, true, false, true, true, true, true}, FORM_SSE2},
        {"all of them", {true, true, true, true, true, true, true}, FORM_AVX512},
    };
    for (const row &r : rows)
        EXPECT_EQ(int(r.form), int(best_vector_form(r.features, FORM_AVX512))) << r.cpu;
}

// LSIFT_FORM: each name it knows holds the forms at or below its own, on a
// CPU with all of them and on one with fewer; any other value, a name in
// another case or with more around it included, holds nothing back.
TEST(kernel_forms, form_setting_caps_the_form)
{
    const cpu_features all = {true, true, true, true, true, true, true};
    const cpu_features sse2_only = {true, false, false, false, false, false, false};
    const struct {
        const char *setting;
        kernel_form on_all, on_sse2;
    } rows[] = {
        {"plain", FORM_PLAIN, FORM_PLAIN},   {"sse2", FORM_SSE2, FORM_SSE2},       {"avx2", FORM_AVX2, FORM_SSE2},
        {"avx512", FORM_AVX512, FORM_SSE2},  {nullptr, FORM_AVX512, FORM_SSE2},    {"", FORM_AVX512, FORM_SSE2},
        {"AVX2", FORM_AVX512, FORM_SSE2},    {"avx", FORM_AVX512, FORM_SSE2},      {"avx2 ", FORM_AVX512, FORM_SSE2},
        {"plainx", FORM_AVX512, FORM_SSE2},  {"strings", FORM_AVX512, FORM_SSE2},  {"0", FORM_AVX512, FORM_SSE2},
    };
    for (const auto &r : rows) {
        const char *shown = r.setting == nullptr ? "(unset)" : r.setting;
        EXPECT_EQ(int(r.on_all), int(best_vector_form(all, form_cap_of(r.setting)))) << shown;
        EXPECT_EQ(int(r.on_sse2), int(best_vector_form(sse2_only, form_cap_of(r.setting)))) << shown;
    }
}

// The programs' start-up reads the setting from the environment, and the
// DOS program's string instructions take no cap.
TEST(kernel_forms, start_up_takes_the_form_setting)
{
    const char *before = std::getenv("LSIFT_FORM");
    const std::string kept = before == nullptr ? "" : before;
    const kernel_form best = best_kernel_form(THIS_SYSTEM_HOT_LOOPS);
    for (const char *setting : {"plain", "sse2", "avx2", "avx512", "other"}) {
        setenv("LSIFT_FORM", setting, 1);
        const kernel_form want = best_vector_form(this_cpu_features(), form_cap_of(setting));
        EXPECT_EQ(int(LSIFT_VECTOR_FORMS ? want : best), int(start_up_read_choices().kernels.form)) << setting;
    }
    unsetenv("LSIFT_FORM");
    EXPECT_EQ(int(best), int(start_up_read_choices().kernels.form));
    if (before != nullptr)
        setenv("LSIFT_FORM", kept.c_str(), 1);
    EXPECT_EQ(int(best_kernel_form(DOS_HOT_LOOPS)), int(best_kernel_form(DOS_HOT_LOOPS, FORM_PLAIN)));
}

// Every system's programs get the forms it takes: the string instructions
// for the DOS program wherever the build holds them, the CPU's vector form
// for the others.
TEST(kernel_forms, each_system_gets_its_own_form)
{
    EXPECT_EQ(int(LSIFT_STRING_FORMS ? FORM_STRINGS : FORM_PLAIN), int(best_kernel_form(DOS_HOT_LOOPS)));
    EXPECT_EQ(int(best_kernel_form(POSIX_HOT_LOOPS)), int(best_kernel_form(WIN32_HOT_LOOPS)));
    EXPECT_NE(int(FORM_STRINGS), int(best_kernel_form(POSIX_HOT_LOOPS)));
}

} // namespace
