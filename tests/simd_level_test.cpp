// The level the programs run at is the best this CPU offers: in the 64-bit
// build, and in the 32-bit one, whose baseline has no SSE2 at all.
#include "cpu_flags.h"
#include "text/simd.h"

#include <gtest/gtest.h>

namespace {

TEST(simd, best_level_is_the_best_the_cpu_offers)
{
    const int offered = level_in_proc_cpuinfo();
    if (offered < 0)
        GTEST_SKIP() << "no /proc/cpuinfo";
    EXPECT_EQ(offered, int(best_simd_level()));
}

} // namespace
