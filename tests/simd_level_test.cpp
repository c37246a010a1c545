// The level the programs run at is the one the CPU offers: on this machine
// as Linux tells it, in the 64-bit build and in the 32-bit one, whose
// baseline has no SSE2 at all; and on each CPU model the suite runs on
// under qemu-user (tests/qemu/run-on-cpu-models.sh), as the table of the
// models says, since the emulated CPU is not the one /proc/cpuinfo tells of.
#include "cpu_flags.h"
#include "text/simd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct cpu_model {
    const char *name;  // as qemu names it, with the vector features added to it
    simd_level level;
};

const cpu_model CPU_MODELS[] = {
    {"qemu64", SIMD_SSE2},         // SSE2 and no later vector set
    {"Nehalem", SIMD_SSE2},        // up to SSE4.2
    {"SandyBridge", SIMD_SSE2},    // AVX without AVX2
    {"Haswell", SIMD_AVX2},
    {"pentium2", SIMD_PLAIN},      // MMX only
    {"pentium3", SIMD_PLAIN},      // SSE without SSE2
    {"pentium3,+sse2", SIMD_SSE2},
};

TEST(simd, best_level_is_the_one_the_cpu_offers)
{
    // Set by the runner of the emulated CPUs, for this test alone.
    const char *model = std::getenv("LSIFT_TEST_CPU_MODEL");
    if (model != nullptr && *model != 0) {
        for (const cpu_model &m : CPU_MODELS)
            if (std::string(m.name) == model) {
                EXPECT_EQ(int(m.level), int(best_simd_level())) << model;
                return;
            }
        FAIL() << "no level is known for the CPU model " << model << ": add it to CPU_MODELS";
    }
    const int offered = level_in_proc_cpuinfo();
    if (offered < 0)
        GTEST_SKIP() << "no /proc/cpuinfo";
    EXPECT_EQ(offered, int(best_simd_level()));
}

} // namespace
