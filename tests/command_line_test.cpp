// Command line splitting for both editions: each row gives the raw command
// line and the words each edition must see.

#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 表 95 5C: trail byte is a backslash.  ア 83 41.
#define HYO "\x95\x5C"

split_rules rules_with_leads(bool quote_pair_is_literal, const int (*ranges)[2], size_t range_count) {
    split_rules rules{};
    for (size_t r = 0; r < range_count; ++r)
        for (int b = ranges[r][0]; b <= ranges[r][1]; ++b) rules.lead_byte[b] = true;
    rules.quote_pair_is_literal = quote_pair_is_literal;
    return rules;
}

const int CP932_LEADS[][2] = {{0x81, 0x9F}, {0xE0, 0xFC}};
const int DOS_LEADS[][2] = {{0x80, 0x9F}, {0xE0, 0xFC}};

const split_rules LSIFT3_932 = rules_with_leads(true, CP932_LEADS, 2);
const split_rules LSIFT3_1252 = rules_with_leads(true, nullptr, 0);
const split_rules LSIFT1_RULES = rules_with_leads(false, DOS_LEADS, 2);

using words = std::vector<std::string>;

// Splits from an exactly sized heap copy, so that a read past the NUL is an
// error under AddressSanitizer.
words split_exact(const std::string &line, const split_rules &rules) {
    std::vector<char> copy(line.begin(), line.end());
    copy.push_back('\0');
    return split_command_line(copy.data(), rules);
}

struct split_case {
    const char *line;
    words lsift3;  // under code page 932
    words lsift1;
};

const split_case BOTH_EDITIONS[] = {
    // blanks
    {"p a b", {"p", "a", "b"}, {"p", "a", "b"}},
    {"p\ta\t\t b \t", {"p", "a", "b"}, {"p", "a", "b"}},
    {"", {""}, {""}},
    {"  a", {"", "a"}, {"", "a"}},
    // quotes toggle and are removed
    {"p \"a b\" c", {"p", "a b", "c"}, {"p", "a b", "c"}},
    {"p a\"b c\"d", {"p", "ab cd"}, {"p", "ab cd"}},
    {"p \"\"", {"p", ""}, {"p", ""}},
    {"p \"\" x", {"p", "", "x"}, {"p", "", "x"}},
    {"p \"a b", {"p", "a b"}, {"p", "a b"}},
    {"p \"\t\"", {"p", "\t"}, {"p", "\t"}},
    // two quotes in a row outside a quoted part open and close one
    {"p a\"\"b", {"p", "ab"}, {"p", "ab"}},
    // two quotes in a row inside a quoted part
    {"p \"a\"\"b\"", {"p", "a\"b"}, {"p", "ab"}},
    {"p \"a\"\" b\"", {"p", "a\"", "b"}, {"p", "a b"}},
    {"p \"\"\"\"", {"p", "\""}, {"p", ""}},
    {"p \"\"\" x\"", {"p", "\"", "x"}, {"p", " x"}},
    {"p \",\"\" 1", {"p", ",\"", "1"}, {"p", ", 1"}},
    // backslashes away from a quote stay
    {"p a\\b \\\\c\\", {"p", "a\\b", "\\\\c\\"}, {"p", "a\\b", "\\\\c\\"}},
    // n backslashes before a quote: n/2, and an odd n makes the quote literal
    {"p a\\\"b", {"p", "a\"b"}, {"p", "a\"b"}},
    {"p a\\\\\"b c\"", {"p", "a\\b c"}, {"p", "a\\b c"}},
    {"p a\\\\\\\"b", {"p", "a\\\"b"}, {"p", "a\\\"b"}},
    {"p \"a\\\\\\\\\"", {"p", "a\\\\"}, {"p", "a\\\\"}},
    {"p \\\\\\\\\\\"", {"p", "\\\\\""}, {"p", "\\\\\""}},
    {"p \"a\\\" b\"", {"p", "a\" b"}, {"p", "a\" b"}},
    // 表 before a quote: its 5C is a trail byte, not a backslash
    {"p \"" HYO "\" x", {"p", HYO, "x"}, {"p", HYO, "x"}},
    {"p " HYO "\"a b\"", {"p", HYO "a b"}, {"p", HYO "a b"}},
    {"p " HYO "\\\" x", {"p", HYO "\"", "x"}, {"p", HYO "\"", "x"}},
    // a lead byte keeps whatever byte follows it, a quote or blank included
    {"p \x81\" x", {"p", "\x81\"", "x"}, {"p", "\x81\"", "x"}},
    {"p \x81 x", {"p", "\x81 x"}, {"p", "\x81 x"}},
    // 80 is a lead byte for LSIFT1 only
    {"p \x80\\\"a", {"p", "\x80\"a"}, {"p", "\x80\\a"}},
    // a lone lead byte at the end is kept
    {"p a\x95", {"p", "a\x95"}, {"p", "a\x95"}},
    {"p \"a\x95", {"p", "a\x95"}, {"p", "a\x95"}},
    {"\x95", {"\x95"}, {"\x95"}},
    // word 0: up to the next quote, or up to a blank, no backslash rules
    {"\"C:\\Program Files\\Lsift3.exe\" a", {"C:\\Program Files\\Lsift3.exe", "a"},
     {"C:\\Program Files\\Lsift3.exe", "a"}},
    {"\"p\"a b", {"p", "a", "b"}, {"p", "a", "b"}},
    {"C:\\x\\\"y a", {"C:\\x\\\"y", "a"}, {"C:\\x\\\"y", "a"}},
    {"\"C:\\d" HYO "\\" HYO ".exe\" a", {"C:\\d" HYO "\\" HYO ".exe", "a"}, {"C:\\d" HYO "\\" HYO ".exe", "a"}},
    {"\"C:\\open a", {"C:\\open a"}, {"C:\\open a"}},
};

TEST(split_command_line, both_editions) {
    for (const split_case &c : BOTH_EDITIONS) {
        EXPECT_EQ(c.lsift3, split_exact(c.line, LSIFT3_932)) << "Lsift3: " << c.line;
        EXPECT_EQ(c.lsift1, split_exact(c.line, LSIFT1_RULES)) << "LSIFT1: " << c.line;
    }
}

TEST(split_command_line, single_byte_code_page_has_no_lead_bytes) {
    // under 1252, 95 is a character of its own and 5C before the quote is a backslash
    EXPECT_EQ((words{"p", "\x95\" x"}), split_exact("p \"" HYO "\" x", LSIFT3_1252));
    EXPECT_EQ((words{"p", "\x81", "x"}), split_exact("p \x81 x", LSIFT3_1252));
}

}  // namespace
