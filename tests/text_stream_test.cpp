// The text layer of the platform: scan_text, the pass over each read that
// finds the first 0x1A and counts the line feeds before it (noting an LF
// without a CR and a window without an LF), against a byte loop at every
// vector level; and the output stream, whose lines copied into its
// buffer and spans lent from the caller's memory come out in the order they
// were given, whatever the buffer size and however many spans wait at once.
#include "platform/text_scan.h"
#include "platform/text_stream.h"
#include "simd_levels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The same answers byte by byte: bytes up to the first 1A, their LFs, the
// LFs without CR, and the whole windows without LF.
size_t plain_scan(const std::string &t, uint8_t byte_before, size_t window, text_shape &shape)
{
    size_t stop = t.find('\x1a');
    stop = stop == std::string::npos ? t.size() : stop;
    shape = {0, false, false};
    size_t in_window = 0;
    for (size_t i = 0; i < stop; ++i) {
        if (t[i] == '\n') {
            ++shape.line_feeds;
            ++in_window;
            shape.bare_line_feed |= (i == 0 ? byte_before : uint8_t(t[i - 1])) != '\r';
        }
        if ((i + 1) % window == 0) {
            shape.long_stretch |= in_window == 0;
            in_window = 0;
        }
    }
    return stop;
}

TEST(scan_text, agrees_with_a_byte_loop)
{
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        std::mt19937 rng(seed);
        size_t n = rng() % 3 == 0 ? rng() % 80 : rng() % 20000;
        std::string t(n, 'x');
        size_t gap = 1 + rng() % 6000;  // LFs at random distances around the gap
        for (size_t i = rng() % (gap + 1); i < n; i += 1 + rng() % gap)
            t[i] = rng() % 4 == 0 ? '\n' : '\r';
        for (size_t i = 0; i + 1 < n; ++i)
            if (t[i] == '\r' && rng() % 2)
                t[i + 1] = '\n';
        if (n > 0 && rng() % 4 == 0)
            t[rng() % n] = '\x1a';
        const uint8_t byte_before = rng() % 2 ? '\r' : 'a';
        const size_t window = rng() % 2 ? 4096 : 8192;
        text_shape want;
        size_t want_stop = plain_scan(t, byte_before, window, want);
        for (simd_level level : levels_here()) {
            for (bool want_bare : {false, true}) {
                text_shape got;
                size_t stop = scan_text(reinterpret_cast<const uint8_t *>(t.data()), n, byte_before, window,
                                        want_bare, level, got);
                ASSERT_EQ(want_stop, stop) << "seed " << seed << " level " << int(level);
                ASSERT_EQ(want.line_feeds, got.line_feeds) << "seed " << seed << " level " << int(level);
                ASSERT_EQ(want.long_stretch, got.long_stretch) << "seed " << seed << " level " << int(level);
                ASSERT_EQ(want_bare && want.bare_line_feed, got.bare_line_feed) << "seed " << seed;
            }
        }
    }
}

TEST(text_out, lines_and_spans_keep_their_order)
{
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        std::string want;
        std::vector<uint8_t> got(8 << 20);
        memory_sink sink = {got.data(), got.size(), 0};
        // Small buffers fill between spans; a large one lets the spans pile up.
        std::vector<uint8_t> buf(seed % 4 == 0 ? 1 << 20 : 1 + rng() % 3000);
        text_out out = text_to_memory(&sink, buf.data(), buf.size());
        std::vector<std::string> lent;  // kept alive and unchanged until the flush
        const int writes = seed % 4 == 0 ? 3000 : 400;
        lent.reserve(size_t(writes));
        for (int i = 0; i < writes; ++i) {
            std::string bytes(rng() % 2 ? rng() % 40 : rng() % 2000, char('a' + rng() % 26));
            switch (rng() % 3) {
            case 0:
                ASSERT_TRUE(text_write_line(out, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()));
                want += bytes + "\r\n";
                break;
            case 1:
                lent.push_back(bytes);
                ASSERT_TRUE(text_write_span(out, reinterpret_cast<const uint8_t *>(lent.back().data()),
                                            lent.back().size()));
                want += bytes;
                break;
            default:
                bytes += "\nz";
                ASSERT_TRUE(text_write_text(out, bytes.data(), bytes.size()));
                want += bytes.substr(0, bytes.size() - 2) + "\r\nz";
            }
        }
        ASSERT_TRUE(text_flush(out));
        EXPECT_FALSE(text_lends_spans(out));
        ASSERT_EQ(want, std::string(reinterpret_cast<const char *>(got.data()), sink.len)) << "seed " << seed;
    }
}

TEST(text_out, memory_fuller_than_its_room_is_a_failed_write)
{
    uint8_t got[10];
    memory_sink sink = {got, sizeof got, 0};
    uint8_t buf[4];
    text_out out = text_to_memory(&sink, buf, sizeof buf);
    EXPECT_TRUE(text_write_line(out, reinterpret_cast<const uint8_t *>("abcdef"), 6));  // 8 bytes
    EXPECT_TRUE(text_flush(out));
    EXPECT_FALSE(text_write_line(out, reinterpret_cast<const uint8_t *>("ab"), 2) && text_flush(out));
    EXPECT_EQ(std::string("abcdef\r\n"), std::string(reinterpret_cast<const char *>(got), sink.len));
}

} // namespace
