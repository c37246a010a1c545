// Random inputs built from Shift-JIS hazards, run through the program's core
// at several reader block sizes and through the plain model: the output
// bytes and exit codes must agree.
#include "bytes.h"
#include "every_path.h"
#include "hazards.h"
#include "model.h"
#include "support/long_line.h"
#include "text/line_buffer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// An input of hazard pieces.
std::string input_text(std::mt19937 &rng, size_t pieces)
{
    std::string text = hazard_text(rng, pieces);
    // Rarely, 0x1A is left to end the input; mostly it is taken out.
    if (rng() % 4 != 0) {
        for (char &c : text)
            if (c == '\x1a')
                c = 'z';
    }
    return text;
}

std::string random_keyword(std::mt19937 &rng, const std::string &input)
{
    if (rng() % 8 == 0)
        return "";
    std::string source = input.empty() || rng() % 5 == 0 ? hazard_text(rng, 2) : input;
    size_t start = rng() % source.size();
    size_t len = 1 + rng() % 4;
    std::string k = source.substr(start, len);
    return k.substr(0, k.find('\0'));  // an argument ends at its first NUL
}

const char *const DELIMITERS[] = {",", "|", "\\", "\t", "", "A", "\xB1", "\x80", "\x83", " ", "@"};
const char *const FIELDS[] = {"0", "1", "2", "3", "-1", " 2", "+3", "\v2", "65538", "x", "4294967297"};
const int CODE_PAGES[] = {932, 932, 936, 949, 950, 1361, 1252};

TEST(differential, core_agrees_with_model)
{
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        std::string input = input_text(rng, rng() % 60);
        model_edition e = rng() % 2 ? MODEL_LSIFT3 : MODEL_LSIFT1;
        int cp = CODE_PAGES[rng() % std::size(CODE_PAGES)];
        std::vector<std::string> args = {
            random_keyword(rng, input), rng() % 2 ? "C" : "E", DELIMITERS[rng() % std::size(DELIMITERS)],
            FIELDS[rng() % std::size(FIELDS)], "in.txt"};
        if (rng() % 30 == 0)
            args[1] = "c";
        uint64_t fail_at = rng() % 10 == 0 ? rng() % (input.size() + 1) : UINT64_MAX;
        model_result want = model_run(e, cp, args, input, fail_at);
        ASSERT_TRUE(same_on_every_path(e, cp, args, input, want.out, want.exit_code, SMALL_READS, fail_at))
            << "seed " << seed << "\ninput " << hex(input) << "\nkeyword " << hex(args[0]) << " mode " << args[1]
            << " delimiter " << hex(args[2]) << " field " << hex(args[3]) << " cp " << cp;
    }
}

// Long lines around the limit, with the reader's blocks smaller than a line.
TEST(differential, lines_around_the_limit)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        model_edition e = seed % 2 ? MODEL_LSIFT3 : MODEL_LSIFT1;
        size_t limit = model_line_limit(e);
        std::string input;
        for (int line = 0; line < 3; ++line) {
            size_t len = limit - 2 + rng() % 4;
            input += one_long_line(hazard_text(rng, 8), len) + (rng() % 2 ? "\r\n" : "\n");
        }
        std::vector<std::string> args = {"A", rng() % 2 ? "C" : "E", ",", "0", "in.txt"};
        model_result want = model_run(e, 932, args, input);
        // Byte-sized reads only for the short limit: the carried line moves
        // once per read.
        std::vector<size_t> blocks = {0, 4093, 65536};
        if (e == MODEL_LSIFT1)
            blocks.insert(blocks.end(), {1, 7});
        ASSERT_TRUE(same_on_every_path(e, 932, args, input, want.out, want.exit_code, blocks)) << "seed " << seed;
    }
}

// Records of a fixed width, then a line over the limit: the message names
// that line, whose number is the sum of the LFs the scans counted in the
// reads before it. Each width puts an LF in the same byte lane of every
// vector load, so that a lane counter summed too late wraps and loses
// lines. Reads are a window of the scan long (line_end_window): a window
// whose count came out 0 would send its read the slow way, which counts
// again, but the first tile of each read keeps its LFs (its first bytes are
// scanned one by one), so the run is taken whole, with the scan's count.
TEST(differential, line_over_the_limit_after_fixed_width_records)
{
    for (model_edition e : {MODEL_LSIFT1, MODEL_LSIFT3}) {
        const size_t limit = model_line_limit(e), window = line_end_window(limit);
        for (size_t width : {1, 2, 4, 8, 16, 32, 64}) {
            for (const std::string end : {"\n", "\r\n"}) {
                std::string input = fixed_width_lines(width, end, 4 * window);
                if (input.empty())
                    continue;
                input += std::string(limit + 1, 'b') + "\r\n";
                std::vector<std::string> args = {"z", "E", ",", "0", "in.txt"};
                model_result want = model_run(e, 932, args, input);
                ASSERT_EQ(2, want.exit_code);
                ASSERT_TRUE(same_on_every_path(e, 932, args, input, want.out, want.exit_code, {window}))
                    << model_name(e) << ", records of " << width << " bytes ending in " << hex(end);
            }
        }
    }
}

} // namespace
