// The double-byte tracker: its classes byte by byte, and its table forms (the
// next codes, the look-back to the last byte that fixes the state, the state at a
// line start) against classify_byte, in every kernel form this CPU runs.
#include "bytes.h"
#include "code_page_sets.h"
#include "filter/tracker.h"
#include "hazards.h"
#include "kernels_here.h"

#include <gtest/gtest.h>

#include <random>

namespace {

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
        {"A\x80", "SS"}, {"\t\xA0", "CC"}, {KANA_A "\xFD\xFE\xFF", "LTTTT"},  // in none of printable, lead, control: class unchanged
        {"\x83\n,\x40,", "LLLTS"},                 // the state crosses a line feed
        {"\x83\x1f\x7f\xfd\x40", "LLLLT"},         // 00-3F, 7F, FD-FF are no trail bytes
    };
    for (const row &r : rows)
        EXPECT_EQ(r.classes, classes_of(r.input)) << hex(r.input);
}

// Each code page with a table, one without a double-byte set, and one
// described by ranges.
const int EVERY_CODE_PAGE[] = {932, 936, 949, 950, 1361, 1252, RANGES_CODE_PAGE};

tracker_tables tables_of(const byte_sets &sets)
{
    tracker_tables tables;
    fill_tracker_tables(tables, sets);
    return tables;
}

TEST(tracker_tables, next_codes_and_look_back_agree_with_classify_byte)
{
    for (int cp : EVERY_CODE_PAGE) {
        const byte_sets sets = sets_for(cp);
        const tracker_tables tables = tables_of(sets);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            std::mt19937 rng(seed);
            // Raw bytes of a block up to an LF, looked back from that LF.
            std::string raw = hazard_text(rng, rng() % 30);
            if (seed % 3 == 0)  // digits and commas before the LF, past a vector's width
                raw += std::string(rng() % 80, ',') + hazard_text(rng, rng() % 3) + std::string(rng() % 40, '0');
            raw += "\n";
            const size_t to = raw.size() - 1;
            const size_t from = rng() % raw.size();
            // Byte by byte over the bytes of the lines (the CR of a CR LF is
            // none), from a state that is any of the four.
            tracker_state t = state_of(tracker_code(rng() % 4));
            tracker_state at_from = t;
            for (size_t i = 0; i < to; ++i) {
                if (i == from)
                    at_from = t;
                unsigned char b = uint8_t(raw[i]);
                if (b == '\r' && raw[i + 1] == '\n')
                    continue;
                tracker_state stepped = t;
                classify_byte(stepped, sets, b);
                ASSERT_EQ(code_of(stepped), tables.next[code_of(t)][b]) << cp << " " << hex(raw);
                t = stepped;
            }
            if (from == to)
                at_from = t;
            int got = double_byte_before(tables, u8(raw), from, to, at_from.in_double_byte);
            ASSERT_EQ(t.in_double_byte, got) << "cp " << cp << " raw " << hex(raw) << " from " << from;
            for (kernel_choice k : kernels_here()) {
                int skipping = double_byte_before_skipping(tables, u8(raw), from, to, at_from.in_double_byte, k);
                ASSERT_EQ(t.in_double_byte, skipping) << "cp " << cp << " raw " << hex(raw) << " " << name_of(k);
            }
        }
    }
}

// The tracker state at each line start of a block of lines, found by looking
// back from a known place, against classify_byte over the bytes of the
// lines (the CR of a CR LF is none).
TEST(state_at_line_start, agrees_with_classify_byte)
{
    for (int cp : EVERY_CODE_PAGE) {
        const byte_sets sets = sets_for(cp);
        const tracker_tables tables = tables_of(sets);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            std::mt19937 rng(seed);
            std::string block;
            for (size_t lines = 1 + rng() % 6; lines > 0; --lines) {
                std::string line = hazard_text(rng, rng() % 12);
                if (seed % 3 == 0)  // digits and commas past a vector's width before the line end
                    line += std::string(rng() % 70, '5') + "," + std::string(rng() % 40, '0');
                for (char &c : line)
                    if (c == '\n')
                        c = 'q';
                block += line + (rng() % 2 ? "\r\n" : "\n");
            }
            tracker_state t = state_of(tracker_code(rng() % 4));
            const uint8_t *known_at = u8(block);
            tracker_state known = t;
            for (size_t i = 0; i < block.size(); ++i) {
                const uint8_t b = uint8_t(block[i]);
                if (!(b == '\r' && block[i + 1] == '\n'))
                    classify_byte(t, sets, b);
                if (b != '\n')
                    continue;
                const uint8_t *line_start = u8(block) + i + 1;
                tracker_state got;
                for (kernel_choice k : kernels_here()) {
                    got = state_at_line_start(tables, known_at, known, line_start, k);
                    ASSERT_EQ(code_of(t), code_of(got))
                        << "cp " << cp << " block " << hex(block) << " at " << i + 1 << " " << name_of(k);
                }
                if (rng() % 2) {  // sometimes the next look starts from here
                    known_at = line_start;
                    known = got;
                }
            }
        }
    }
}

} // namespace
