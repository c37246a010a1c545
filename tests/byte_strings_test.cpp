// The string-instruction kernels against the plain forms, at every length
// and alignment: each range sits between guard bytes that would change the
// answer if a kernel read them (inline assembly is not seen by the
// sanitizers), and the copy must leave the bytes around it as they were.
#include "bytes.h"
#include "text/byte_ops.h"
#include "text/text_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#if LSIFT_STRING_FORMS

namespace {

constexpr size_t GUARD = 8;

// A range of n bytes at offset align of a buffer, guard bytes g on both
// sides, its bytes 'a' and, now and then, one of the bytes asked for.
struct guarded {
    std::vector<uint8_t> buf;
    uint8_t *p;
    size_t n;
};

guarded make_range(std::mt19937 &rng, size_t n, size_t align, uint8_t g, std::initializer_list<uint8_t> sprinkled)
{
    guarded r = {std::vector<uint8_t>(align + GUARD + n + GUARD, g), nullptr, n};
    r.p = r.buf.data() + align + GUARD;
    const std::vector<uint8_t> some(sprinkled);
    for (size_t i = 0; i < n; ++i)
        r.p[i] = rng() % 8 == 0 ? some[rng() % some.size()] : uint8_t('a');
    return r;
}

// Lengths 0 to 300 at 8 alignments, the byte searched for never, once or
// often in the range and always in the guards.
TEST(byte_strings, find_byte_and_last_line_feed_agree_with_the_plain_forms)
{
    for (size_t n = 0; n <= 300; ++n) {
        for (size_t align = 0; align < 8; ++align) {
            for (uint8_t b : {uint8_t('\n'), uint8_t(0x8A)}) {
                std::mt19937 rng(uint32_t(n * 8 + align + b));
                guarded r = make_range(rng, n, align, b, {b, '\n', '\r', 0x1A});
                if (n > 0 && rng() % 3 == 0)
                    std::fill(r.p, r.p + n, uint8_t('a'));
                const uint8_t *from = r.p, *to = r.p + n;
                ASSERT_EQ(find_byte_form<FORM_PLAIN>::apply(from, to, b), find_byte_form<FORM_STRINGS>::apply(from, to, b))
                    << "n " << n << " align " << align << " byte " << int(b);
                if (b == '\n') {
                    ASSERT_EQ(last_line_feed_form<FORM_PLAIN>::apply(from, to), last_line_feed_form<FORM_STRINGS>::apply(from, to))
                        << "n " << n << " align " << align;
                }
            }
        }
    }
    // A range that ends before it starts holds nothing.
    const uint8_t lf[2] = {'\n', '\n'};
    EXPECT_EQ(nullptr, find_byte_form<FORM_STRINGS>::apply(lf + 1, lf, '\n'));
    EXPECT_EQ(nullptr, last_line_feed_form<FORM_STRINGS>::apply(lf + 1, lf));
}

// Each byte of the candidate changed in turn, and the guards after both
// equal, so that a comparison that ran on past n would still say equal.
TEST(byte_strings, bytes_equal_tells_each_differing_byte)
{
    const std::string a = "\x89\xA1\x95\x6C" "13101,abc";
    for (size_t n = 0; n <= a.size(); ++n) {
        std::string b = a;
        EXPECT_TRUE(bytes_equal_form<FORM_STRINGS>::apply(u8(a), u8(b), n));
        for (size_t at = 0; at < n; ++at) {
            b = a;
            b[at] = char(b[at] ^ 0x80);
            EXPECT_FALSE(bytes_equal_form<FORM_STRINGS>::apply(u8(a), u8(b), n)) << "n " << n << " differs at " << at;
        }
        b = a;
        if (n < a.size())
            b[n] = char(b[n] ^ 0x80);  // past the end: no difference
        EXPECT_TRUE(bytes_equal_form<FORM_STRINGS>::apply(u8(a), u8(b), n)) << "n " << n;
    }
}

// Every length through the four-byte moves and the rest, at every
// alignment of both ends; the bytes around the copy stay as they were.
TEST(byte_strings, copy_copies_exactly_the_bytes)
{
    std::string src;
    for (int i = 0; i < 303; ++i)
        src += char(i * 7 + 1);
    for (size_t n = 0; n <= 300; ++n) {
        for (size_t align = 0; align < 4; ++align) {
            std::string dst(align + n + 2, '\xEE');
            copy_bytes_form<FORM_STRINGS>::apply(reinterpret_cast<uint8_t *>(dst.data()) + align + 1,
                                               u8(src) + (n + align) % 4, n);
            ASSERT_EQ(hex(std::string(align + 1, '\xEE') + src.substr((n + align) % 4, n) + "\xEE"), hex(dst))
                << "n " << n << " align " << align;
        }
    }
}

// The tile scan against the plain rules: LFs up to the first 0x1A, and one
// without its CR (the byte before the read for the first byte); or, not
// counted, whether there is one. Guards of LF and 0x1A would show in the
// count or the stop.
TEST(byte_strings, tile_scan_agrees_with_the_plain_rules)
{
    for (uint32_t seed = 1; seed <= 6000; ++seed) {
        std::mt19937 rng(seed);
        const size_t n = 1 + rng() % 300;
        guarded r = make_range(rng, n, rng() % 8, rng() % 2 ? '\n' : 0x1A, {'\n', '\n', '\r', '\r', 0x1A});
        if (rng() % 2 == 0)
            std::replace(r.p, r.p + n, uint8_t(0x1A), uint8_t('b'));
        const size_t from = rng() % 4 == 0 ? 0 : rng() % n;
        const size_t to = from + 1 + rng() % (n - from);
        const uint8_t byte_before = rng() % 2 ? '\r' : 'x';
        const bool want_bare = rng() % 2;
        size_t stop = to, line_feeds = 0;
        bool bare = false;
        for (size_t i = from; i < to; ++i) {
            if (r.p[i] == 0x1A) {
                stop = i;
                break;
            }
            if (r.p[i] == '\n') {
                ++line_feeds;
                bare |= want_bare && (i == 0 ? byte_before : r.p[i - 1]) != '\r';
            }
        }
        const kernel_choice strings = {FORM_STRINGS, false};
        tile_shape t = scan_tile(r.p, from, to, byte_before, want_bare, true, strings);
        ASSERT_EQ(stop, t.stop) << "seed " << seed;
        ASSERT_EQ(line_feeds, t.line_feeds) << "seed " << seed;
        ASSERT_EQ(bare, t.bare) << "seed " << seed;
        // Not counted: only whether the tile holds an LF, unless bare is asked for.
        t = scan_tile(r.p, from, to, byte_before, want_bare, false, strings);
        ASSERT_EQ(stop, t.stop) << "seed " << seed;
        ASSERT_EQ(want_bare ? line_feeds : line_feeds > 0, t.line_feeds) << "seed " << seed;
        ASSERT_EQ(bare, t.bare) << "seed " << seed;
    }
}

} // namespace

#endif
