// Both paths of the read loop, the block path and the line-by-line path,
// against the plain model, on inputs made to put hits where the block scans
// can go wrong: at block edges, many per block,
// at line starts and ends, across an LF or the CR of a CR LF, after stretches of
// lead bytes, in lines longer than a block, in field mode on lines whose
// neighbours hold no hit, under every code page, in every kernel form.
#include "bytes.h"
#include "every_path.h"
#include "hazards.h"
#include "model.h"
#include "support/long_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

const char *const KEYWORDS[] = {
    YOKOHAMA, KANA_A, "A", HYO, "\\", "\x83", "\x83\x83", "a\r", "\rb", "\r", ",", "x,y", "13101",
    PO "|", "\x83" "A", "\x80", HALF_A "a", "aaaa",
};
const char *const ENDINGS[] = {"\r\n", "\r\n", "\r\n", "\n", "\n", "\r\r\n"};
const char *const DELIMITERS[] = {",", ",", "|", "\\", "\t", "\x80", "\xB1", "A"};
const int CODE_PAGES[] = {932, 932, 932, 936, 949, 950, 1361, 1252, RANGES_CODE_PAGE};

struct fast_case {
    model_edition edition;
    int code_page;
    std::vector<std::string> args;
    std::string input;
};

// One line's bytes, LF and 0x1A excluded: hazard pieces with the keyword here and there,
// sometimes right after a stretch of lead bytes, sometimes at the very start or
// end, sometimes long.
std::string make_line(std::mt19937 &rng, const std::string &keyword, size_t long_len)
{
    std::string line;
    size_t pieces = rng() % 4 == 0 ? 0 : rng() % 30;
    if (rng() % 4 == 0)
        line += keyword;
    for (size_t i = 0; i < pieces; ++i) {
        uint32_t r = uint32_t(rng() % 12);
        if (r == 0)
            line += keyword;
        else if (r == 1)
            line += std::string(1 + rng() % 5, '\x83') + keyword;
        else
            line += hazard_piece(rng);
    }
    if (rng() % 4 == 0)
        line += keyword;
    if (long_len > 0) {
        std::string chunk = line + keyword;
        while (chunk.size() < 300)
            chunk += hazard_piece(rng);
        line.resize(std::min(line.size(), long_len));
        line += one_long_line(chunk, long_len - line.size());
    }
    for (char &c : line)
        if (c == '\n' || c == '\x1a')
            c = 'q';
    return line;
}

fast_case make_case(std::mt19937 &rng)
{
    fast_case c;
    c.edition = rng() % 2 ? MODEL_LSIFT3 : MODEL_LSIFT1;
    c.code_page = CODE_PAGES[rng() % std::size(CODE_PAGES)];
    std::string keyword = KEYWORDS[rng() % std::size(KEYWORDS)];
    const bool fields = rng() % 2;
    std::string field = fields ? std::to_string(1 + rng() % 4) : "0";
    c.args = {keyword, rng() % 2 ? "C" : "E", DELIMITERS[rng() % std::size(DELIMITERS)], field, "in.csv"};
    if (rng() % 40 == 0)
        c.args[1] = "e";

    const size_t limit = model_line_limit(c.edition);
    const size_t lines = 1 + rng() % 200;
    const bool long_lines = rng() % 6 == 0;
    for (size_t i = 0; i < lines; ++i) {
        size_t long_len = 0;
        if (long_lines && rng() % 8 == 0) {
            // Around the limit and around the windows of the line-end count.
            const size_t lengths[] = {4095, 4097, 8191, 8193, limit - 1, limit, limit + 1, 70000};
            long_len = lengths[rng() % std::size(lengths)];
            if (long_len > limit + 1 && c.edition == MODEL_LSIFT1)
                long_len = limit + 1;
        }
        c.input += make_line(rng, keyword, long_len);
        if (i + 1 < lines || rng() % 3 != 0)
            c.input += ENDINGS[rng() % std::size(ENDINGS)];
    }
    if (rng() % 8 == 0)
        c.input.insert(rng() % (c.input.size() + 1), "\x1a");
    return c;
}

TEST(fast_path, agrees_with_model)
{
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        std::mt19937 rng(seed);
        fast_case c = make_case(rng);
        model_result want = model_run(c.edition, c.code_page, c.args, c.input);
        // The whole input in one block, blocks that cut lines at random, and
        // blocks a little shorter or longer than a typical line.
        const std::vector<size_t> reads = {0, 1 + rng() % 7, 20 + rng() % 200, 1000 + rng() % 70000};
        ASSERT_TRUE(same_on_every_path(c.edition, c.code_page, c.args, c.input, want.out, want.exit_code, reads))
            << "seed " << seed << " keyword " << hex(c.args[0]) << " mode " << c.args[1] << " delimiter "
            << hex(c.args[2]) << " field " << c.args[3] << " cp " << c.code_page;
    }
}

// Hand-made cases for the places the random ones reach rarely.
TEST(fast_path, pinned_cases)
{
    struct row {
        model_edition edition;
        int code_page;
        std::vector<std::string> args;
        std::string input;
    } rows[] = {
        // The keyword's last byte is the CR of CR LF: no hit; a lone CR is one.
        {MODEL_LSIFT1, 932, {"a\r", "C", ",", "0", "f"}, "xa\r\nya\rz\n"},
        {MODEL_LSIFT1, 932, {"a\r", "E", ",", "0", "f"}, "xa\r\nya\rz\n"},
        // A hit across a line end, then a real one in the next line.
        {MODEL_LSIFT1, 932, {"ab", "C", ",", "0", "f"}, "xa\nbab\n"},
        // An odd and an even run of lead bytes before the hit.
        {MODEL_LSIFT3, 932, {"A", "C", ",", "0", "f"}, "\x83\x83\x83" "A\n\x83\x83" "A\n"},
        // Two hits in one line: the first inside a character, the second not.
        {MODEL_LSIFT3, 932, {"A", "C", ",", "0", "f"}, "\x83" "A\x83\x83" "A\n"},
        // Field mode: the line before a hit line ends in a lone lead byte, so
        // the hit line's first 7C is a trail byte and splits nothing.
        {MODEL_LSIFT3, 932, {"y", "C", "|", "2", "f"}, "a\x83\r\n|x|y\r\n"},
        {MODEL_LSIFT1, 932, {"x", "C", "|", "2", "f"}, "a\x83\r\n" "b\r\n|x|y\r\n"},
        // A delimiter in no set keeps the class of the byte before, across lines.
        {MODEL_LSIFT3, 932, {"b", "C", "\x80", "2", "f"}, KANA_A "\n\x80" "b\n" "a\x80" "b\n"},
        // Under a code page without a table CR and LF are trail bytes.
        {MODEL_LSIFT3, RANGES_CODE_PAGE, {"b", "C", "\x80", "2", "f"}, "a\x83\r\n\x80" "b\n"},
        {MODEL_LSIFT3, RANGES_CODE_PAGE, {"b", "C", ",", "2", "f"}, "\x83\r\n,b\r\n\x83\n,b\n"},
        // Mode E with an LF alone among CR LF lines.
        {MODEL_LSIFT1, 932, {"q", "E", ",", "0", "f"}, "a\r\nb\nq\r\nc\r\n\n"},
        // Mode E, gathered: the line after the dropped one ends in a lone
        // lead byte, found by a look back over it (reads of 8 bytes end the
        // run there), so the next line's comma is inside a character.
        {MODEL_LSIFT1, 932, {"K", "E", ",", "1", "f"}, "K\r\n\x81\x81\x81\r\n,K\r\nx\r\n"},
    };
    for (const row &r : rows) {
        model_result want = model_run(r.edition, r.code_page, r.args, r.input);
        EXPECT_TRUE(same_on_every_path(r.edition, r.code_page, r.args, r.input, want.out, want.exit_code, {0, 1, 2, 3, 5, 8}))
            << hex(r.input);
    }
}

// Every line holds the keyword, so the scan's list of places fills: in
// the middle of a read, just at its end (three places in a read of three
// lines, with room for three), on a place cut by the read's end (it began
// in the carry), and, in a file larger than one read, with the room the
// programs give. Each place past the end of the list is searched for; none
// may be lost, none written twice.
TEST(fast_path, every_line_a_hit_past_the_list_of_places)
{
    const std::string line = "abc," YOKOHAMA ",xyz\r\n";  // 14 bytes
    for (size_t lines : {size_t(12), size_t(80000)}) {
        std::string input;
        for (size_t i = 0; i < lines; ++i)
            input += line;
        const std::vector<size_t> reads =
            lines < 100 ? std::vector<size_t>{0, 3 * 14, 20, 10 * 14, 3 * 14 + 6} : std::vector<size_t>{0};
        for (model_edition e : {MODEL_LSIFT3, MODEL_LSIFT1}) {
            for (const char *field : {"0", "2"}) {
                EXPECT_TRUE(same_on_every_path(e, 932, {YOKOHAMA, "C", ",", field, "f"}, input, input, 0, reads))
                    << lines << " lines, field " << field;
                EXPECT_TRUE(same_on_every_path(e, 932, {YOKOHAMA, "E", ",", field, "f"}, input, "", 0, reads))
                    << lines << " lines, field " << field;
            }
        }
    }
}

// Bulk: many CR LF lines of the shape the program is made for, a keyword on
// some of them, so that the vector loops and the spans of mode E run long.
TEST(fast_path, csv_lines_in_bulk)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        std::string input;
        for (int i = 0; i < 3000; ++i) {
            input += std::to_string(10000 + rng() % 90000) + ",\"" HALF_A HALF_A "\",\"";
            for (uint32_t k = uint32_t(rng() % 6); k > 0; --k)
                input += rng() % 9 == 0 ? YOKOHAMA : rng() % 2 ? HYO : PO;
            input += "\",0,1\r\n";
        }
        for (model_edition e : {MODEL_LSIFT3, MODEL_LSIFT1}) {
            for (const char *mode : {"C", "E"}) {
                for (const char *field : {"0", "3", "1"}) {
                    std::vector<std::string> args = {seed % 2 ? YOKOHAMA : "\x95\x5C\x83", mode, ",", field, "f"};
                    model_result want = model_run(e, 932, args, input);
                    // One read, and reads whose places are listed as they are scanned.
                    ASSERT_TRUE(same_on_every_path(e, 932, args, input, want.out, want.exit_code, {0, 5000}))
                        << "seed " << seed << " mode " << mode << " field " << field;
                }
            }
        }
    }
}

} // namespace
