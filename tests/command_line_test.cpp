// Command line splitting of the Windows programs: each row gives the raw
// command line and the words each edition must see.

#include "bytes.h"
#include "editions/editions.h"
#include "editions/start_up.h"
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

split_rules lsift3_rules(int code_page)
{
    byte_sets sets;
    fill_byte_sets(sets, code_page);
    return split_rules_for(LSIFT3_EDITION, sets);
}

split_rules lsift1_rules()
{
    byte_sets sets;
    fill_byte_sets(sets, 1252);  // LSIFT1 keeps its own lead bytes whatever the code page
    return split_rules_for(LSIFT1_EDITION, sets);
}

const split_rules LSIFT3_932 = lsift3_rules(932);
const split_rules LSIFT3_1252 = lsift3_rules(1252);
const split_rules LSIFT1_RULES = lsift1_rules();

using words = std::vector<std::string>;

// Splits from an exactly sized heap copy into heap room of the size the
// splitter promises is enough, so that a read past the NUL or a write past
// the room is an error under AddressSanitizer.
words split_exact(const std::string &line, const split_rules &rules)
{
    std::vector<char> copy(line.begin(), line.end());
    copy.push_back('\0');
    std::vector<char> bytes(line.size() + 2);
    std::vector<const char *> pointers(line.size() / 2 + 3);
    int count = split_command_line(copy.data(), rules, {bytes.data(), bytes.size(), pointers.data(), pointers.size()});
    EXPECT_GE(count, 1) << line;
    if (count < 1)
        return {};
    EXPECT_EQ(nullptr, pointers[size_t(count)]);
    return words(pointers.begin(), pointers.begin() + count);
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

TEST(split_command_line, both_editions)
{
    for (const split_case &c : BOTH_EDITIONS) {
        EXPECT_EQ(c.lsift3, split_exact(c.line, LSIFT3_932)) << "Lsift3: " << c.line;
        EXPECT_EQ(c.lsift1, split_exact(c.line, LSIFT1_RULES)) << "LSIFT1: " << c.line;
    }
}

TEST(split_command_line, single_byte_code_page_has_no_lead_bytes)
{
    // under 1252, 95 is a character of its own and 5C before the quote is a backslash
    EXPECT_EQ((words{"p", "\x95\" x"}), split_exact("p \"" HYO "\" x", LSIFT3_1252));
    EXPECT_EQ((words{"p", "\x81", "x"}), split_exact("p \x81 x", LSIFT3_1252));
}

TEST(split_command_line, room_too_small_is_refused_without_writing_past_it)
{
    const char line[] = "prog \"a b\" c dd";  // words "prog", "a b", "c", "dd": 14 bytes with their NULs
    for (size_t bytes_cap = 0; bytes_cap <= 16; ++bytes_cap) {
        for (size_t words_cap = 0; words_cap <= 5; ++words_cap) {
            std::vector<char> bytes(bytes_cap);
            std::vector<const char *> pointers(words_cap);
            int count = split_command_line(line, LSIFT1_RULES, {bytes.data(), bytes_cap, pointers.data(), words_cap});
            EXPECT_EQ(bytes_cap >= 14 && words_cap >= 5 ? 4 : -1, count) << bytes_cap << " " << words_cap;
        }
    }
}

} // namespace
