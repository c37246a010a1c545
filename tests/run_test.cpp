// The read loop and the verdict, run in memory: every case with its expected
// bytes, through each edition's rules, reader block sizes from 1 up, and the
// plain model.
#include "bytes.h"
#include "editions/editions.h"
#include "memory_run.h"
#include "model.h"

#include <gtest/gtest.h>

namespace {

using args_t = std::vector<std::string>;

const edition &edition_of(model_edition e) { return e == MODEL_LSIFT3 ? LSIFT3_EDITION : LSIFT1_EDITION; }

void expect_run(model_edition e, const args_t &args, const std::string &input, const std::string &want,
                int want_code = 0, int code_page = 932, uint64_t fail_at = UINT64_MAX)
{
    model_result model = model_run(e, code_page, args, input, fail_at);
    EXPECT_EQ(hex(want), hex(model.out)) << "model";
    EXPECT_EQ(want_code, model.exit_code) << "model";
    for (size_t block : {0, 1, 2, 3, 7, 64}) {
        memory_result got = run_on_memory(edition_of(e), code_page, args, input, block, fail_at);
        EXPECT_EQ(hex(want), hex(got.out)) << "block " << block;
        EXPECT_EQ(want_code, got.exit_code) << "block " << block;
    }
}

void expect_both(const args_t &args, const std::string &input, const std::string &want, int want_code = 0)
{
    SCOPED_TRACE("Lsift3");
    expect_run(MODEL_LSIFT3, args, input, want, want_code);
    SCOPED_TRACE("LSIFT1");
    expect_run(MODEL_LSIFT1, args, input, want, want_code);
}

TEST(run, text_mode_line_ends)
{
    const args_t all = {"z", "E", ",", "0", "f"};
    expect_both(all, "a\r\nb\r\n", "a\r\nb\r\n");
    expect_both(all, "a\nb\n", "a\r\nb\r\n");
    expect_both(all, "a\rb\n", "a\rb\r\n");                 // a lone CR belongs to the line
    expect_both(all, "a\r\r\n", "a\r\r\n");
    expect_both(all, "\r\n\n", "\r\n\r\n");                 // empty lines are lines
    expect_both({"a\r", "C", ",", "0", "f"}, "a\r\n", "");  // the CR of CR LF is not in the line
    expect_both({"a\r", "C", ",", "0", "f"}, "a\rb\n", "a\rb\r\n");
}

TEST(run, end_of_input)
{
    const args_t all = {"z", "E", ",", "0", "f"};
    expect_both(all, "", "");
    expect_both(all, "a\nb", "a\r\nb\r\n");                 // the last line needs no line feed
    expect_both(all, "a\r", "a\r\r\n");                     // a CR at the very end is a lone CR
    expect_both(all, "a\nb\x1a" "c\nd\n", "a\r\nb\r\n");    // 1A ends the input mid-line
    expect_both(all, "a\n\x1a\n", "a\r\n");
    expect_both(all, "a\r\x1a\n", "a\r\r\n");
    expect_both(all, "\x1a", "");
    expect_both({"b", "C", ",", "0", "f"}, "a\nb", "b\r\n");
}

TEST(run, nul_bytes_are_ordinary)
{
    expect_both({"b", "C", ",", "0", "f"}, bytes("a\0b\nc\0\n", 8), bytes("a\0b\r\n", 5));
    expect_both({"z", "E", ",", "0", "f"}, bytes("\0\0\n", 3), bytes("\0\0\r\n", 4));
    expect_both({"b", "C", "", "2", "f"}, bytes("a\0b\nb\0a\n", 8), bytes("a\0b\r\n", 5));
}

TEST(run, modes)
{
    const std::string input = "xa\nyb\n";
    expect_both({"a", "C", ",", "0", "f"}, input, "xa\r\n");
    expect_both({"a", "E", ",", "0", "f"}, input, "yb\r\n");
    for (const char *mode : {"c", "e", "CE", "C ", "", "EE"})
        expect_both({"a", mode, ",", "0", "f"}, input, "");
}

TEST(run, keyword_inside_a_double_byte_character)
{
    const std::string input = KANA_A "\nA\n" HYO "\n";
    expect_run(MODEL_LSIFT3, {"A", "C", ",", "0", "f"}, input, "A\r\n");
    expect_run(MODEL_LSIFT1, {"A", "C", ",", "0", "f"}, input, KANA_A "\r\nA\r\n");
    expect_run(MODEL_LSIFT3, {"A", "C", ",", "0", "f"}, input, KANA_A "\r\nA\r\n", 0, 1252);
    expect_both({HYO, "C", ",", "0", "f"}, input, HYO "\r\n");
    expect_run(MODEL_LSIFT3, {"A", "C", ",", "2", "f"}, "x," KANA_A "\nx,A\n", "x,A\r\n");
}

TEST(run, empty_keyword)
{
    const std::string input = "a\n\nb,\n";
    expect_run(MODEL_LSIFT1, {"", "C", ",", "0", "f"}, input, "a\r\n\r\nb,\r\n");
    expect_run(MODEL_LSIFT3, {"", "C", ",", "0", "f"}, input, "a\r\nb,\r\n");
    expect_run(MODEL_LSIFT3, {"", "C", ",", "2", "f"}, "a,b\na,\n", "a,b\r\n");
    expect_run(MODEL_LSIFT1, {"", "C", ",", "2", "f"}, "a,b\na,\n", "a,b\r\na,\r\n");
    expect_run(MODEL_LSIFT3, {"", "E", ",", "0", "f"}, input, "\r\n");
}

TEST(run, field_number_forms)
{
    const std::string input = "b,a\na,b\n";
    const std::string field_2 = "a,b\r\n", whole = "b,a\r\na,b\r\n";
    struct row { const char *number; std::string lsift3, lsift1; } rows[] = {
        {"2", field_2, field_2}, {" 2", field_2, field_2}, {"\t2", field_2, field_2}, {"+2", field_2, field_2},
        {"2abc", field_2, field_2}, {"-2", whole, whole}, {"abc", whole, whole}, {"", whole, whole},
        {"0", whole, whole}, {"+-2", whole, whole}, {" +2", field_2, field_2},
        {"\v2", field_2, whole}, {"\r2", field_2, whole}, {"\n2", field_2, whole},  // white space differs
        {"65538", "", field_2}, {"-65534", whole, field_2},                        // LSIFT1: low 16 bits
        {"4294967298", field_2, field_2}, {"-2147483649", "", whole},              // 32-bit wrap
        {"65537", "", "b,a\r\n"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(hex(r.number));
        expect_run(MODEL_LSIFT3, {"b", "C", ",", r.number, "f"}, input, r.lsift3);
        expect_run(MODEL_LSIFT1, {"b", "C", ",", r.number, "f"}, input, r.lsift1);
    }
}

TEST(run, fields_follow_double_byte_characters)
{
    // 表 then a backslash delimiter: 95 5C 5C 78; the first 5C stays in field 1.
    expect_both({"x", "C", "\\", "2", "f"}, HYO "\\x\n" "x" HYO "\n", HYO "\\x\r\n");
    expect_both({PO, "C", "|", "1", "f"}, PO "|a\n" "a|" PO "\n", PO "|a\r\n");
    // A line that ends in a lone lead byte: the next line's first 7C is its trail.
    expect_both({"x", "C", "|", "2", "f"}, "\x83\n|x|y\n", "");
    expect_both({"y", "C", "|", "2", "f"}, "\x83\n|x|y\n", "|x|y\r\n");
    // A half-width katakana delimiter splits fields.
    expect_run(MODEL_LSIFT3, {"b", "C", HALF_A, "2", "f"}, "a" HALF_A "b\n", "a" HALF_A "b\r\n");
    // The delimiter's further bytes are ignored.
    expect_both({"b", "C", ",;", "2", "f"}, "a,b\na;b\n", "a,b\r\n");
}

TEST(run, line_limit)
{
    struct row { model_edition e; size_t limit; } rows[] = {{MODEL_LSIFT3, 200000}, {MODEL_LSIFT1, 10000}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.limit);
        const std::string at_limit(r.limit, 'x'), over(r.limit + 1, 'x');
        const args_t all = {"z", "E", ",", "0", "f.csv"};
        expect_run(r.e, all, at_limit + "\n", at_limit + "\r\n");
        expect_run(r.e, all, at_limit + "\r\n", at_limit + "\r\n");
        expect_run(r.e, all, at_limit, at_limit + "\r\n");
        // "f.csv の 3 行目が LIMIT バイトを超えています｡"
        const std::string message = "f.csv \x82\xcc 3 \x8ds\x96\xda\x82\xaa " + std::to_string(r.limit) +
                                    " \x83o\x83" "C\x83g\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7\xa1\r\n";
        expect_run(r.e, all, "a\nb\n" + over + "\nc\n", "a\r\nb\r\n" + message, 2);
        expect_run(r.e, all, "a\nb\n" + over, "a\r\nb\r\n" + message, 2);
        expect_run(r.e, all, "a\nb\n" + at_limit + "\r", "a\r\nb\r\n" + message, 2);  // a lone CR counts
        expect_run(r.e, all, "a\nb\n" + over + "\r\n", "a\r\nb\r\n" + message, 2);
    }
}

TEST(run, read_error_after_open)
{
    // "f を読み込めません｡"
    const std::string message = "f \x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\xa1\r\n";
    const args_t all = {"z", "E", ",", "0", "f"};
    expect_run(MODEL_LSIFT3, all, "ab\ncd\nef\n", "ab\r\n" + message, 1, 932, 4);
    expect_run(MODEL_LSIFT3, all, "ab\ncd\nef\n", "ab\r\ncd\r\n" + message, 1, 932, 6);
    expect_run(MODEL_LSIFT3, all, "ab\r\ncd\n", message, 1, 932, 3);  // CR, then the read fails
    expect_run(MODEL_LSIFT1, all, "ab\n", message, 1, 932, 0);
}

} // namespace
