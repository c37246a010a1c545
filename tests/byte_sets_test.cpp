// The byte sets of each code page: which bytes are controls, printable
// single bytes, lead bytes and trail bytes.
#include "bytes.h"
#include "code_page_sets.h"

#include <gtest/gtest.h>

namespace {

// The rows sit on both sides of the edges where a class starts or stops, such as 0x7E, 0x7F, 0x80
// and 0x81. The classes overlap, so each is checked by itself: 0x41 is printable and also a trail
// byte, 0x81 is both lead and trail, and 0xFD is in none.
TEST(byte_sets, code_page_932_classes)
{
    byte_sets s = sets_for(932);
    struct row { int b; bool control, printable, lead, trail; } rows[] = {
        {0x00, 1, 0, 0, 0}, {0x0A, 1, 0, 0, 0}, {0x1F, 1, 0, 0, 0}, {0x20, 0, 1, 0, 0},
        {0x3F, 0, 1, 0, 0}, {0x40, 0, 1, 0, 1}, {0x41, 0, 1, 0, 1}, {0x5C, 0, 1, 0, 1},
        {0x7E, 0, 1, 0, 1}, {0x7F, 1, 0, 0, 0}, {0x80, 0, 0, 0, 1}, {0x81, 0, 0, 1, 1},
        {0x9F, 0, 0, 1, 1}, {0xA0, 0, 0, 0, 1}, {0xA1, 0, 1, 0, 1}, {0xB1, 0, 1, 0, 1},
        {0xDF, 0, 1, 0, 1}, {0xE0, 0, 0, 1, 1}, {0xFC, 0, 0, 1, 1}, {0xFD, 0, 0, 0, 0},
        {0xFE, 0, 0, 0, 0}, {0xFF, 0, 0, 0, 0},
    };
    for (const row &r : rows) {
        // A failure names the byte in decimal, so 0x5C shows as 92.
        SCOPED_TRACE(r.b);
        EXPECT_EQ(r.control, is_control(s, uint8_t(r.b)));
        EXPECT_EQ(r.printable, is_printable_single(s, uint8_t(r.b)));
        EXPECT_EQ(r.lead, is_lead_byte(s, uint8_t(r.b)));
        EXPECT_EQ(r.trail, is_trail_byte(s, uint8_t(r.b)));
    }
    EXPECT_TRUE(double_byte_in_force(s));
}

TEST(byte_sets, other_code_pages)
{
    // Lead and trail ranges differ by code page and neither implies the other: under 950, 0xA0 is
    // a lead byte but no trail byte, while under 1361, 0x31 is only a trail byte.
    struct row { int cp, b; bool lead, trail; } rows[] = {
        {936, 0x80, 0, 1}, {936, 0x81, 1, 1}, {936, 0xFE, 1, 1}, {936, 0x40, 0, 1}, {936, 0xFF, 0, 0},
        {949, 0x40, 0, 0}, {949, 0x41, 0, 1}, {949, 0xA0, 1, 1},
        {950, 0x7F, 0, 0}, {950, 0x80, 0, 0}, {950, 0xA0, 1, 0}, {950, 0xA1, 1, 1},
        {1361, 0x31, 0, 1}, {1361, 0x30, 0, 0}, {1361, 0xD3, 1, 1}, {1361, 0xD4, 0, 1},
        {1361, 0xDF, 0, 1}, {1361, 0xF9, 1, 1}, {1361, 0xFA, 0, 1},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(std::to_string(r.cp) + " " + std::to_string(r.b));
        byte_sets s = sets_for(r.cp);
        EXPECT_EQ(r.lead, is_lead_byte(s, uint8_t(r.b)));
        EXPECT_EQ(r.trail, is_trail_byte(s, uint8_t(r.b)));
        EXPECT_TRUE(double_byte_in_force(s));
        EXPECT_FALSE(is_printable_single(s, 0xB1));  // katakana only under 932
    }
}

TEST(byte_sets, single_byte_code_page_leaves_high_bytes_out)
{
    for (int cp : {1252, 437, 0, -1}) {
        byte_sets s = sets_for(cp);
        EXPECT_FALSE(double_byte_in_force(s));
        // An int counter, since a uint8_t would wrap from 0xFF to 0 and the loop would never end.
        for (int b = 0x80; b <= 0xFF; ++b)
            EXPECT_EQ(0, s.flags[b]) << cp << " " << b;
        EXPECT_TRUE(is_printable_single(s, 'A'));
        EXPECT_TRUE(is_control(s, 0x7F));
    }
}

TEST(byte_sets, lead_ranges_from_the_system)
{
    // Pairs of first and last lead byte; the 2 passed below counts pairs, not array elements.
    const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC};
    byte_sets s;
    fill_byte_sets_from_lead_ranges(s, ranges, 2);
    EXPECT_TRUE(double_byte_in_force(s));
    EXPECT_TRUE(is_lead_byte(s, 0x81));
    EXPECT_FALSE(is_lead_byte(s, 0xA0));
    // The ranges say nothing of trail bytes, so far more pass than under the 932 table, which
    // refuses 0x1F and 0xFE; 0x00 and 0xFF stay out.
    EXPECT_TRUE(is_trail_byte(s, 0x01));
    EXPECT_TRUE(is_trail_byte(s, 0xFE));
    EXPECT_FALSE(is_trail_byte(s, 0x00));
    EXPECT_FALSE(is_trail_byte(s, 0xFF));
}

} // namespace
