// Field selection: select_field on lines split at LF with the tracker
// carried across them, and the field walk of the block path against it.
#include "bytes.h"
#include "code_page_sets.h"
#include "filter/fields.h"
#include "filter/tracker.h"
#include "hazards.h"
#include "kernels_here.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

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

TEST(field_walk, agrees_with_select_field)
{
    for (int cp : {932, 950, 1361, RANGES_CODE_PAGE}) {
        byte_sets sets = sets_for(cp);
        tracker_tables tables;
        fill_tracker_tables(tables, sets);
        for (uint32_t seed = 1; seed <= 500; ++seed) {
            std::mt19937 rng(seed);
            // Lines past 64 bytes too, with stretches of digits between the fields.
            std::string line = hazard_text(rng, rng() % (seed % 2 ? 20 : 70));
            if (seed % 4 == 0)
                line = std::string(rng() % 70, '7') + "," + line + std::string(rng() % 70, '7') + ",";
            line = line.substr(0, line.find('\n'));
            const uint8_t delimiter = uint8_t(",A\x80\xB1\x83\r\t"[rng() % 7]);
            const int32_t target = int32_t(1 + rng() % 4);
            tracker_state t = state_of(tracker_code(rng() % 4));
            const tracker_state before = t;
            field_state f = start_fields(delimiter, target);
            text_view want = select_field(f, t, sets, {u8(line), line.size()}, false);
            // A copy of exactly the line, so that a read before or past it shows under the sanitizers.
            const std::vector<uint8_t> exact(line.begin(), line.end());
            for (kernel_choice k : kernels_here()) {
                field_walk walk;
                fill_field_walk(walk, tables, delimiter, target);
                walked_field w = walk_to_field(walk, code_of(before), {exact.data(), exact.size()}, k);
                ASSERT_EQ(std::string(reinterpret_cast<const char *>(want.p), want.n),
                          std::string(reinterpret_cast<const char *>(w.field.p), w.field.n))
                    << "cp " << cp << " line " << hex(line) << " delimiter " << int(delimiter) << " field " << target
                    << " " << name_of(k);
                // The code after the bytes walked, which need not be all.
                tracker_state after = before;
                for (size_t i = 0; i < w.walked; ++i)
                    classify_byte(after, sets, uint8_t(line[i]));
                ASSERT_EQ(code_of(after), w.code) << "cp " << cp << " line " << hex(line) << " " << name_of(k);
            }
        }
    }
}

// The walk looks back from a delimiter to the latest byte at or above
// keep_below, in its own chunk of 64 bytes or in those before. Here that
// byte is a lead byte, the last of a chunk, and only low bytes (neither
// lead nor trail bytes) come between it and the delimiter: the delimiter
// is inside the character and does not split. At every chunk edge of the
// line, with the delimiter right after the lead byte, in the same chunk or
// chunks later, after a delimiter in the first chunk or not.
TEST(field_walk, lead_byte_at_the_end_of_a_chunk)
{
    for (int cp : {932, 950, 1361}) {
        byte_sets sets = sets_for(cp);
        tracker_tables tables;
        fill_tracker_tables(tables, sets);
        for (size_t edge : {64, 128, 192}) {
            for (size_t low_after : {0, 1, 30, 63, 64, 100}) {
                for (const char *start : {"", "1,"}) {
                    std::string line = start + std::string(edge - 1 - std::strlen(start), '0') + "\x83" +
                                       std::string(low_after, '7') + ",x,y,z";
                    for (int32_t target : {1, 2, 3}) {
                        tracker_state t = start_tracker();
                        field_state f = start_fields(',', target);
                        text_view want = select_field(f, t, sets, {u8(line), line.size()}, false);
                        const std::vector<uint8_t> exact(line.begin(), line.end());
                        for (kernel_choice k : kernels_here()) {
                            field_walk walk;
                            fill_field_walk(walk, tables, ',', target);
                            walked_field w = walk_to_field(walk, TS_SINGLE, {exact.data(), exact.size()}, k);
                            ASSERT_EQ(std::string(reinterpret_cast<const char *>(want.p), want.n),
                                      std::string(reinterpret_cast<const char *>(w.field.p), w.field.n))
                                << "cp " << cp << " edge " << edge << " low bytes after " << low_after << " start \""
                                << start << "\" field " << target << " " << name_of(k);
                        }
                    }
                }
            }
        }
    }
}

} // namespace
