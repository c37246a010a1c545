// The byte searches of the hot loops against std::find and rfind, in every
// kernel form this CPU runs, the candidate comparison, and the copy.
#include "bytes.h"
#include "kernels_here.h"
#include "text/byte_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Lengths up to 300 cover each stretch of the vector forms: the 64-byte
// steps, the 16- or 32-byte loads after them, and the last load that ends
// at the range's end; the byte sits anywhere, several times, or nowhere.
TEST(byte_ops, find_byte_agrees_with_std_find)
{
    for (uint32_t seed = 1; seed <= 4000; ++seed) {
        std::mt19937 rng(seed);
        const size_t n = rng() % 300;
        const uint8_t b = uint8_t(rng());
        // Exactly n bytes, so that a read outside the range shows under the sanitizers.
        std::vector<uint8_t> bytes(n);
        for (uint8_t &x : bytes)
            x = uint8_t(rng() % 4 == 0 ? rng() : 'a');
        for (int k = int(rng() % 3); k > 0 && n > 0; --k)
            bytes[rng() % n] = b;
        const size_t from = rng() % (n + 1), to = from + rng() % (n - from + 1);
        const uint8_t *first = bytes.data() + from, *last = bytes.data() + to;
        const uint8_t *found = std::find(first, last, b);
        const uint8_t *want = found == last ? nullptr : found;
        for (kernel_choice k : kernels_here()) {
            ASSERT_EQ(want, find_byte(first, last, b, k))
                << "seed " << seed << " " << name_of(k) << " from " << from << " to " << to;
        }
    }
}

// Every range up to 100 bytes, the last LF at each place in it or none,
// with another LF at the start or not: each stretch of the vector forms
// (the loads back of 16 or 32 bytes, the last load at the start, the forms
// below for a short range) holds the answer in some case.
TEST(byte_ops, last_line_feed_agrees_with_rfind)
{
    for (size_t n = 0; n <= 100; ++n) {
        for (size_t last = 0; last <= n; ++last) {  // last == n: no LF
            for (bool lf_first : {false, true}) {
                // Exactly n bytes, so that a read outside the range shows under the sanitizers.
                std::vector<uint8_t> bytes(n, 'x');
                if (lf_first && n > 0)
                    bytes[0] = '\n';
                if (last < n)
                    bytes[last] = '\n';
                const uint8_t *from = bytes.data(), *to = bytes.data() + n;
                const uint8_t *want = nullptr;
                for (const uint8_t *q = to; q > from && want == nullptr;)
                    if (*--q == '\n')
                        want = q;
                for (kernel_choice k : kernels_here())
                    ASSERT_EQ(want, last_line_feed(from, to, k))
                        << "length " << n << " last LF " << last << " " << name_of(k);
            }
        }
    }
}

// The line around a place: ranges up to 400 bytes with the place anywhere,
// the LFs before and after it at every distance (inside the 64 and 128
// bytes a form looks at first, at their edges, beyond them) or none, in
// every form, against a byte loop; the range's own bytes only, its edges
// at every distance around those 128 bytes, LFs just outside it.
TEST(byte_ops, line_around_agrees_with_a_byte_loop)
{
    for (uint32_t seed = 1; seed <= 6000; ++seed) {
        std::mt19937 rng(seed);
        const size_t n = 1 + rng() % 400;
        // Exactly n bytes, so that a read outside the range shows under the sanitizers.
        std::vector<uint8_t> bytes(n, 'x');
        const size_t h = rng() % n;
        const size_t edges[] = {1, 63, 64, 65, 127, 128, 129};
        for (int lfs = int(rng() % 4); lfs > 0; --lfs) {
            size_t distance = rng() % 2 ? edges[rng() % std::size(edges)] : rng() % 300;
            size_t at = rng() % 2 ? h + distance : h - distance;  // wraps to a place outside when too far
            if (at < n)
                bytes[at] = '\n';
        }
        // The range's edge near the place, or anywhere before or after it;
        // LFs outside the range would change the answer of a form that looks there.
        size_t from = rng() % 3 == 0 ? rng() % (h + 1) : 0;
        size_t to = rng() % 3 == 0 ? h + 1 + rng() % (n - h) : n;
        if (rng() % 3 == 0)
            from = h - std::min(h, 126 + rng() % 4);
        if (rng() % 3 == 0)
            to = h + std::min(n - h, 126 + rng() % 4);
        if (rng() % 2) {
            std::fill(bytes.begin(), bytes.begin() + long(from), '\n');
            std::fill(bytes.begin() + long(to), bytes.end(), '\n');
        }
        const uint8_t *p = bytes.data();
        size_t start = h;
        while (start > from && p[start - 1] != '\n')
            --start;
        size_t end = h;
        while (end < to && p[end] != '\n')
            ++end;
        for (kernel_choice k : kernels_here()) {
            line_bounds got = line_around(p + from, p + h, p + to, k);
            ASSERT_EQ(p + start, got.start) << "seed " << seed << " " << name_of(k);
            ASSERT_EQ(end < to ? p + end : nullptr, got.end) << "seed " << seed << " " << name_of(k);
        }
    }
}

TEST(byte_ops, bytes_equal_tells_each_differing_byte)
{
    const std::string a = "\x89\xA1\x95\x6C" "abc";
    for (size_t n = 0; n <= a.size(); ++n) {
        for (size_t at = 0; at < n; ++at) {
            std::string b = a;
            b[at] = char(b[at] ^ 0x80);
            for (kernel_choice k : kernels_here())
                EXPECT_FALSE(bytes_equal(u8(a), u8(b), n, k)) << "n " << n << " differs at " << at << " " << name_of(k);
        }
        for (kernel_choice k : kernels_here())
            EXPECT_TRUE(bytes_equal(u8(a), u8(std::string(a)), n, k)) << name_of(k);
    }
}

// Every length through the moves of 8, 4 and the last few bytes, and past
// the C library's threshold; the bytes around the copy stay as they were.
TEST(byte_ops, copy_bytes_copies_exactly_the_bytes)
{
    std::string src;
    for (int i = 0; i < 300; ++i)
        src += char(i * 7 + 1);
    for (size_t n = 0; n <= src.size(); ++n) {
        for (kernel_choice k : kernels_here()) {
            std::string dst(n + 2, '\xEE');
            copy_bytes(reinterpret_cast<uint8_t *>(dst.data()) + 1, u8(src), n, k);
            ASSERT_EQ(hex("\xEE" + src.substr(0, n) + "\xEE"), hex(dst)) << "n " << n << " " << name_of(k);
        }
    }
}

} // namespace
