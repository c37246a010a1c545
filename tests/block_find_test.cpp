// The block search against std::string::find in every kernel form this CPU
// runs, and the choice of the bytes it compares.
#include "bytes.h"
#include "hazards.h"
#include "text/block_find.h"
#include "text/finder_plan.h"
#include "kernels_here.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(block_finder, finds_the_first_whole_hit)
{
    for (uint32_t seed = 1; seed <= 4000; ++seed) {
        std::mt19937 rng(seed);
        std::string text = small_alphabet_text(rng, rng() % 300);
        std::string keyword = small_alphabet_text(rng, 1 + rng() % 5);
        std::string sample = small_alphabet_text(rng, rng() % 40);
        size_t from = text.empty() ? 0 : rng() % (text.size() + 1);
        size_t want = text.find(keyword, from);
        for (kernel_choice k : kernels_here()) {
            block_finder s = plan_finder(u8(keyword), keyword.size(), u8(sample), sample.size());
            const uint8_t *got = find_in_block(s, u8(text) + from, u8(text) + text.size(), k);
            size_t at = got == nullptr ? std::string::npos : size_t(got - u8(text));
            ASSERT_EQ(want, at) << "seed " << seed << " " << name_of(k) << " text " << hex(text)
                                << " keyword " << hex(keyword) << " from " << from;
        }
    }
}

TEST(block_finder, three_rare_bytes)
{
    const std::string sample = "aaaaaaabbbbbc";  // c rarest, then b
    block_finder s = plan_finder(u8(std::string("abca")), 4, u8(sample), sample.size());
    EXPECT_EQ(2u, s.rare_at);
    EXPECT_EQ(1u, s.other_at);
    EXPECT_EQ(0u, s.third_at);
    s = plan_finder(u8(std::string("aaaa")), 4, u8(sample), sample.size());
    EXPECT_EQ(0u, s.rare_at);
    EXPECT_EQ(3u, s.other_at);  // among equals the farthest
    EXPECT_EQ(1u, s.third_at);
    s = plan_finder(u8(std::string("ba")), 2, u8(sample), sample.size());
    EXPECT_EQ(0u, s.rare_at);
    EXPECT_EQ(1u, s.third_at);  // no third byte: the second again
    EXPECT_FALSE(s.third_too);
    // The third byte is tested only where the pair alone is common.
    s = plan_finder(u8(std::string("abca")), 4, u8(sample), sample.size());
    EXPECT_FALSE(s.third_too);
    const std::string digits = "13101,13102,13103,13104";
    s = plan_finder(u8(std::string("13101")), 5, u8(digits), digits.size());
    EXPECT_TRUE(s.third_too);
}

} // namespace
