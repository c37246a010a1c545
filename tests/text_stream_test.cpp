// The output stream: lines copied into its buffer and spans lent from the
// caller's memory come out in the order they were given, whatever the
// buffer size and however many spans wait at once.
#include "platform/text_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(text_out, lines_and_spans_keep_their_order)
{
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        std::string got, want;
        std::vector<uint8_t> buf(1 + rng() % 3000);
        text_out out = text_to_memory(&got, buf.data(), buf.size());
        std::vector<std::string> lent;  // kept alive and unchanged until the flush
        lent.reserve(400);
        for (int i = 0; i < 400; ++i) {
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
        ASSERT_EQ(want, got) << "seed " << seed;
    }
}

} // namespace
