// The bit masks of 64 bytes and the look-back to the last byte at or above
// a value, against byte loops, in every kernel form this CPU runs; the bit
// scans of those masks in halves, as 32-bit targets take them, against the
// compiler's 64-bit builtins.
#include "bytes.h"
#include "hazards.h"
#include "text/bit_scan.h"
#include "text/byte_masks.h"
#include "kernels_here.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(byte_masks, agree_with_byte_loops)
{
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        std::string text = small_alphabet_text(rng, rng() % 150);
        for (char &c : text)
            c = rng() % 4 == 0 ? char(rng()) : c;  // some bytes of any value
        const size_t from = text.empty() ? 0 : rng() % text.size();
        const size_t n = text.size() - from;
        const uint8_t *p = u8(text) + from;
        const uint8_t equal_to = n > 0 && rng() % 3 != 0 ? p[rng() % n] : uint8_t(rng());
        const uint8_t at_least = uint8_t(rng());
        uint64_t equal = 0, above = 0;
        for (size_t i = 0; i < n && i < 64; ++i) {
            equal |= uint64_t(p[i] == equal_to) << i;
            above |= uint64_t(p[i] >= at_least) << i;
        }
        size_t last = n;
        for (size_t i = 0; i < n; ++i)
            if (p[i] >= at_least)
                last = i;
        for (kernel_choice k : kernels_here()) {
            // A copy of exactly n bytes, so that a read past the end shows under the sanitizers.
            std::vector<uint8_t> exact(p, p + n);
            byte_masks m = masks_of_64(exact.data(), n, equal_to, at_least, k);
            ASSERT_EQ(equal, m.equal) << "seed " << seed << " " << name_of(k) << " n " << n;
            ASSERT_EQ(above, m.at_least) << "seed " << seed << " " << name_of(k) << " n " << n;
            ASSERT_EQ(last, last_at_least(exact.data(), n, at_least, k))
                << "seed " << seed << " " << name_of(k) << " n " << n;
        }
    }
}

// Every bit position, alone and with every bit on its other side set, so
// that a scan of the wrong half, or one off in either, shows.
TEST(bit_scans, by_halves_agree_with_the_builtins)
{
    for (int bit = 0; bit < 64; ++bit) {
        const uint64_t alone = uint64_t(1) << bit;
        for (uint64_t mask : {alone, ~uint64_t(0) << bit, alone | 0x8000000100000000u}) {
            ASSERT_EQ(__builtin_ctzll(mask), lowest_bit_by_halves(mask)) << std::hex << mask;
            ASSERT_EQ(__builtin_ctzll(mask), lowest_bit(mask)) << std::hex << mask;
        }
        for (uint64_t mask : {alone, ~uint64_t(0) >> (63 - bit), alone | 0x0000000080000001u}) {
            ASSERT_EQ(63 - __builtin_clzll(mask), highest_bit_by_halves(mask)) << std::hex << mask;
            ASSERT_EQ(63 - __builtin_clzll(mask), highest_bit(mask)) << std::hex << mask;
        }
    }
}

} // namespace
