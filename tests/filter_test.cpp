// Unit tests of the byte sets, the tracker, field selection and the searches.
#include "bytes.h"
#include "filter/byte_sets.h"
#include "filter/fields.h"
#include "filter/tracker.h"
#include "filter/verdict.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

byte_sets sets_for(int code_page)
{
    byte_sets sets;
    fill_byte_sets(sets, code_page);
    return sets;
}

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
        for (int b = 0x80; b <= 0xFF; ++b)
            EXPECT_EQ(0, s.flags[b]) << cp << " " << b;
        EXPECT_TRUE(is_printable_single(s, 'A'));
        EXPECT_TRUE(is_control(s, 0x7F));
    }
}

TEST(byte_sets, lead_ranges_from_the_system)
{
    const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC};
    byte_sets s;
    fill_byte_sets_from_lead_ranges(s, 20932, ranges, 2);
    EXPECT_TRUE(double_byte_in_force(s));
    EXPECT_TRUE(is_lead_byte(s, 0x81));
    EXPECT_FALSE(is_lead_byte(s, 0xA0));
    EXPECT_TRUE(is_trail_byte(s, 0x01));
    EXPECT_TRUE(is_trail_byte(s, 0xFE));
    EXPECT_FALSE(is_trail_byte(s, 0x00));
    EXPECT_FALSE(is_trail_byte(s, 0xFF));
}

// Classes after each byte of a sequence, starting from a fresh tracker.
std::string classes_of(const std::string &input)
{
    byte_sets s = sets_for(932);
    tracker_state t = start_tracker();
    std::string out;
    for (unsigned char b : input) {
        classify_byte(t, s, b);
        out += "CSLT"[t.current_class + 1];
    }
    return out;
}

TEST(tracker, classes_under_932)
{
    struct row { std::string input, classes; } rows[] = {
        {HYO ",", "LTS"},                          // 95 5C 2C
        {"\x83,\x41,", "LLTS"},                    // a comma is no trail byte: still waiting
        {"\x83\x83", "LT"},                        // two lead bytes: the second is the trail
        {"\tA" HALF_A, "CSS"},
        {"A\x80", "SS"}, {"\t\xA0", "CC"}, {KANA_A "\xFD\xFE\xFF", "LTTTT"},  // in no set: class unchanged
        {"\x83\n,\x40,", "LLLTS"},                 // the state crosses a line feed
        {"\x83\x1f\x7f\xfd\x40", "LLLLT"},         // 00-3F, 7F, FD-FF are no trail bytes
    };
    for (const row &r : rows)
        EXPECT_EQ(r.classes, classes_of(r.input)) << hex(r.input);
}

// Field `target` of each line of input (lines split at LF, tracker carried).
std::vector<std::string> fields_of(const std::string &input, uint8_t delimiter, int32_t target)
{
    byte_sets s = sets_for(932);
    tracker_state t = start_tracker();
    field_state f = start_fields(delimiter, target);
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t nl = input.find('\n', start);
        bool has_lf = nl != std::string::npos;
        size_t end = has_lf ? nl : input.size();
        text_view line = {reinterpret_cast<const uint8_t *>(input.data()) + start, end - start};
        text_view field = select_field(f, t, s, line, has_lf);
        out.emplace_back(reinterpret_cast<const char *>(field.p), field.n);
        if (!has_lf)
            return out;
        start = nl + 1;
    }
}

TEST(fields, selection)
{
    using v = std::vector<std::string>;
    struct row { std::string input; char delimiter; int32_t target; v want; } rows[] = {
        {"a,b,c\na\n,x\na,,c", ',', 2, {"b", "", "x", ""}},
        {",x", ',', 1, {""}},
        {"\"a,b\",c", ',', 2, {"b\""}},                    // quotes mean nothing
        {HYO "\\x", '\\', 2, {"x"}},                       // 95 5C 5C 78
        {HYO "\\x", '\\', 1, {HYO}},
        {PO "|" PO, '|', 1, {PO}},                         // 83 7C 7C 83 7C
        {PO "|" PO, '|', 2, {PO}},
        {"a\tb\tc\td", '\t', 3, {"c"}},
        {"\x83\n|x|y", '|', 2, {"", "y"}},                // after a lone lead byte: 7C is its trail byte
        {"\x83\n,x,y,z", ',', 2, {"", "y"}},            // a comma is no trail byte: ",x" is field 1
        {"a,b", ',', 0, {""}}, {"a,b", ',', -1, {""}},
        {"a\x80" "b", '\x80', 2, {"b"}},                  // 80 keeps the class of 'a' and splits
        {KANA_A "\x80" "b", '\x80', 2, {""}},             // 80 keeps BC_TRAIL: no split
        {KANA_A "\n\x80" "b", '\x80', 2, {"", "b"}},       // the line feed made the class BC_CONTROL
        {"a" HALF_A "b" HALF_A "c", '\xB1', 2, {"b"}},    // a half-width katakana delimiter splits
        {std::string("a\0b", 3), '\0', 2, {"b"}},
    };
    for (const row &r : rows)
        EXPECT_EQ(r.want, fields_of(r.input, uint8_t(r.delimiter), r.target)) << hex(r.input);
}

bool found(search_kind kind, int cp, const std::string &keyword, const std::string &text)
{
    byte_sets s = sets_for(cp);
    verdict_settings v = {reinterpret_cast<const uint8_t *>(keyword.data()), keyword.size(), kind,
                          MODE_CONTAINS};
    return find_keyword(v, s, {reinterpret_cast<const uint8_t *>(text.data()), text.size()});
}

TEST(search, bytewise_and_char_aware)
{
    struct row { std::string keyword, text; bool bytewise, char_aware; } rows[] = {
        {"A", KANA_A, true, false},                 // 83 41: A is the trail byte
        {"A", "x" KANA_A "A", true, true},
        {HYO, "a" HYO "b", true, true},
        {"\\", HYO, true, false},
        {"\x41\x83", KANA_A "\x83\x42", true, false},  // across a character boundary
        {"", "", true, false},                      // an empty keyword is not found in an empty text
        {"", "x", true, true},
        {"abc", "ab", false, false},
        {"b", std::string("a\0b", 3), true, true},  // NUL is an ordinary byte
        {std::string("\0", 1), std::string("a\0", 2), true, true},
        {"B", "\x83\x83" "B", true, true},          // 83 83 is one character
        {"\x83" "B", "\x83\x83" "B", true, false},
        {"y", "\x83", false, false},                // lone lead byte at the end
        {"\x83", "\x83", true, true},
    };
    for (const row &r : rows) {
        EXPECT_EQ(r.bytewise, found(SEARCH_BYTEWISE, 932, r.keyword, r.text)) << hex(r.text);
        EXPECT_EQ(r.char_aware, found(SEARCH_CHAR_AWARE, 932, r.keyword, r.text)) << hex(r.text);
    }
    // Under 949, 0x41 is a trail byte too, but 0x40 is not.
    EXPECT_FALSE(found(SEARCH_CHAR_AWARE, 949, "A", "\xB0\x41"));
    EXPECT_FALSE(found(SEARCH_CHAR_AWARE, 949, "@", "\xB0@"));  // the walk pairs any two bytes
    EXPECT_TRUE(found(SEARCH_CHAR_AWARE, 932, "@", "\xA0@"));   // A0 is no lead byte under 932
    EXPECT_FALSE(found(SEARCH_CHAR_AWARE, 936, "@", "\xA0@"));
}

TEST(verdict, mode_is_compared_exactly)
{
    verdict_settings v = {};
    struct row { filter_mode mode; bool found, chosen; } rows[] = {
        {MODE_CONTAINS, true, true}, {MODE_CONTAINS, false, false},
        {MODE_EXCLUDES, true, false}, {MODE_EXCLUDES, false, true},
        {MODE_NEITHER, true, false}, {MODE_NEITHER, false, false},
    };
    for (const row &r : rows) {
        v.mode = r.mode;
        EXPECT_EQ(r.chosen, line_chosen(v, r.found));
    }
}

} // namespace
