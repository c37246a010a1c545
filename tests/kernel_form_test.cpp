// The vector form the programs run is the one the CPU offers: on this machine
// as Linux tells it, in the 64-bit build and in the 32-bit one, whose
// baseline has no SSE2 at all; and on each CPU model the suite runs on
// under qemu-user (tests/qemu/run-on-cpu-models.sh), as the table of the
// models says, since the emulated CPU is not the one /proc/cpuinfo tells of.
#include "cpu_flags.h"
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
