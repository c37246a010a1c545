// The byte sets of each code page: which bytes are controls, printable
// single bytes, lead bytes and trail bytes.
#include "bytes.h"
#include "code_page_sets.h"

#include <gtest/gtest.h>

namespace {

// The rows sit on both sides of each change of class, where a range that is off by one would show.
// The sets may overlap: 0x41 is printable and a trail byte, 0x81 both lead and trail, so a byte's
// role in text depends on what stands before it.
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
        // The trace prints the byte in decimal, as r.b is an int: a failure at 0x5C reads 92.
        SCOPED_TRACE(r.b);
        EXPECT_EQ(r.control, is_control(s, uint8_t(r.b)));
        EXPECT_EQ(r.printable, is_printable_single(s, uint8_t(r.b)));
        EXPECT_EQ(r.lead, is_lead_byte(s, uint8_t(r.b)));
        EXPECT_EQ(r.trail, is_trail_byte(s, uint8_t(r.b)));
    }
    EXPECT_TRUE(double_byte_in_force(s));
}

// The rows are bytes on which the double-byte code pages part ways: 0x40 is a trail byte under 936
// but not under 949, where 0x41 is one, and under 950 0xA0 is a lead byte but no trail byte.
TEST(byte_sets, other_code_pages)
{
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

// Every byte 00-FF of every set, against the model's ranges, so that a
// range one byte too short or too long at either end shows.
TEST(byte_sets, every_byte_of_every_set_agrees_with_the_model)
{
    // The model's control test takes no code page, so a lambda without captures drops that
    // argument and converts to the function pointer the other rows use.
    struct set_of_bytes { const char *name; uint8_t flag; bool (*in_model)(int cp, int b); } sets[] = {
        {"control", SET_CONTROL, [](int, int b) { return model_control(b); }},
        {"printable single", SET_PRINTABLE_SINGLE, model_printable},
        {"lead", SET_LEAD, model_lead},
        {"trail", SET_TRAIL, model_trail},
    };
    const uint8_t all_sets = SET_CONTROL | SET_PRINTABLE_SINGLE | SET_LEAD | SET_TRAIL;
    for (int cp : {932, 936, 949, 950, 1361, RANGES_CODE_PAGE, 1252}) {
        byte_sets s = sets_for(cp);
        EXPECT_EQ(model_double_byte(cp), double_byte_in_force(s)) << cp;
        for (const set_of_bytes &set : sets) {
            std::string wrong;  // the bytes on which the table and the model differ
            // The counter is an int because a uint8_t would wrap from 0xFF to 0 and the loop would
            // not end.
            for (int b = 0; b <= 0xFF; ++b)
                if (bool(s.flags[b] & set.flag) != set.in_model(cp, b))
                    wrong += char(b);
            EXPECT_EQ("", hex(wrong)) << "code page " << cp << ", " << set.name << " bytes";
        }
        // The comparison above masks with one flag at a time, so a stray bit outside the four sets
        // would pass it; this catches such bits.
        std::string other_bits;
        for (int b = 0; b <= 0xFF; ++b)
            if (s.flags[b] & ~all_sets)
                other_bits += char(b);
        EXPECT_EQ("", hex(other_bits)) << "code page " << cp << ", bits of no set";
    }
}

TEST(byte_sets, single_byte_code_page_leaves_high_bytes_out)
{
    // 0 and -1 must give the same result as a real single-byte code page: no flag at all from 0x80
    // up, with the ASCII half still classified.
    for (int cp : {1252, 437, 0, -1}) {
        byte_sets s = sets_for(cp);
        EXPECT_FALSE(double_byte_in_force(s));
        for (int b = 0x80; b <= 0xFF; ++b)
            EXPECT_EQ(0, s.flags[b]) << cp << " " << b;
        EXPECT_TRUE(is_printable_single(s, 'A'));
        EXPECT_TRUE(is_control(s, 0x7F));
    }
}

TEST(byte_sets, lead_ranges_from_the_system)
{
    // First and last byte of each range, in pairs; the count passed is 2, of pairs, not 4, of
    // bytes.
    const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC};
    byte_sets s;
    fill_byte_sets_from_lead_ranges(s, ranges, 2);
    EXPECT_TRUE(double_byte_in_force(s));
    EXPECT_TRUE(is_lead_byte(s, 0x81));
    EXPECT_FALSE(is_lead_byte(s, 0xA0));
    // Lead ranges tell nothing about trail bytes, so 0x01 to 0xFE is accepted, wider than the
    // table for 932, where 0x1F and 0xFD are no trail bytes.
    EXPECT_TRUE(is_trail_byte(s, 0x01));
    EXPECT_TRUE(is_trail_byte(s, 0xFE));
    EXPECT_FALSE(is_trail_byte(s, 0x00));
    EXPECT_FALSE(is_trail_byte(s, 0xFF));
}

} // namespace
