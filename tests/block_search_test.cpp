// The block scans, the table walks and the look-backs of the block path
// against plain forms that say the same thing byte by byte, at every vector
// level this CPU runs.
#include "bytes.h"
#include "filter/block_search.h"
#include "filter/fields.h"
#include "filter/tracker.h"
#include "filter/verdict.h"
#include "simd_levels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

const uint8_t *u8(const std::string &s) { return reinterpret_cast<const uint8_t *>(s.data()); }

// Few distinct bytes, so that keywords hit often and partly.
std::string small_alphabet_text(std::mt19937 &rng, size_t n)
{
    static const char ALPHABET[] = {'a', 'b', '\n', '\r', '\x83', '\x41', '\x00'};
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += ALPHABET[rng() % sizeof ALPHABET];
    return s;
}

TEST(block_search, finds_the_first_whole_hit)
{
    for (uint32_t seed = 1; seed <= 4000; ++seed) {
        std::mt19937 rng(seed);
        std::string text = small_alphabet_text(rng, rng() % 300);
        std::string keyword = small_alphabet_text(rng, 1 + rng() % 5);
        std::string sample = small_alphabet_text(rng, rng() % 40);
        size_t from = text.empty() ? 0 : rng() % (text.size() + 1);
        size_t want = text.find(keyword, from);
        for (simd_level level : levels_here()) {
            block_search s = plan_block_search(u8(keyword), keyword.size(), u8(sample), sample.size(), level);
            const uint8_t *got = find_in_block(s, u8(text) + from, u8(text) + text.size());
            size_t at = got == nullptr ? std::string::npos : size_t(got - u8(text));
            ASSERT_EQ(want, at) << "seed " << seed << " level " << int(level) << " text " << hex(text)
                                << " keyword " << hex(keyword) << " from " << from;
        }
    }
}

TEST(block_search, three_rare_bytes)
{
    const std::string sample = "aaaaaaabbbbbc";  // c rarest, then b
    block_search s = plan_block_search(u8(std::string("abca")), 4, u8(sample), sample.size(), SIMD_PLAIN);
    EXPECT_EQ(2u, s.rare_at);
    EXPECT_EQ(1u, s.other_at);
    EXPECT_EQ(0u, s.third_at);
    s = plan_block_search(u8(std::string("aaaa")), 4, u8(sample), sample.size(), SIMD_PLAIN);
    EXPECT_EQ(0u, s.rare_at);
    EXPECT_EQ(3u, s.other_at);  // among equals the farthest
    EXPECT_EQ(1u, s.third_at);
    s = plan_block_search(u8(std::string("ba")), 2, u8(sample), sample.size(), SIMD_PLAIN);
    EXPECT_EQ(0u, s.rare_at);
    EXPECT_EQ(1u, s.third_at);  // no third byte: the second again
    EXPECT_FALSE(s.third_too);
    // The third byte is tested only where the pair alone is common.
    s = plan_block_search(u8(std::string("abca")), 4, u8(sample), sample.size(), SIMD_PLAIN);
    EXPECT_FALSE(s.third_too);
    const std::string digits = "13101,13102,13103,13104";
    s = plan_block_search(u8(std::string("13101")), 5, u8(digits), digits.size(), SIMD_PLAIN);
    EXPECT_TRUE(s.third_too);
}

TEST(block_search, last_line_feed)
{
    const std::string t = "ab\ncd\ne";
    EXPECT_EQ(u8(t) + 5, last_line_feed(u8(t), u8(t) + t.size()));
    EXPECT_EQ(u8(t) + 2, last_line_feed(u8(t), u8(t) + 5));
    EXPECT_EQ(nullptr, last_line_feed(u8(t), u8(t) + 2));
    EXPECT_EQ(nullptr, last_line_feed(u8(t) + 6, u8(t) + 7));
}

byte_sets sets_for(int code_page)
{
    byte_sets sets;
    if (code_page == 20932) {
        // A double-byte code page without a table: every byte 01-FE is a
        // trail byte, CR and LF included.
        const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC};
        fill_byte_sets_from_lead_ranges(sets, code_page, ranges, 2);
    } else {
        fill_byte_sets(sets, code_page);
    }
    return sets;
}

const char *const PIECES[] = {KANA_A, HYO, PO, HALF_A, "\x83", "\x95", "\x80", "\xA0", "\xFD", "\xD4",
                              "\x31", "\r", "\n", "\r\n", ",", "A", "\x00", "\xB0\x41", "\xE0"};

std::string hazard_bytes(std::mt19937 &rng, size_t pieces)
{
    std::string s;
    for (size_t i = 0; i < pieces; ++i) {
        const char *p = PIECES[rng() % std::size(PIECES)];
        s += *p == 0 ? std::string(1, '\0') : std::string(p);
    }
    return s;
}

TEST(tracker_tables, steps_and_look_back_agree_with_classify_byte)
{
    for (int cp : {932, 936, 949, 950, 1361, 1252, 20932}) {
        byte_sets sets = sets_for(cp);
        tracker_tables tables;
        fill_tracker_tables(tables, sets);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            std::mt19937 rng(seed);
            // Raw bytes of a block up to an LF, looked back from that LF.
            std::string raw = hazard_bytes(rng, rng() % 30) + "\n";
            const size_t to = raw.size() - 1;
            const size_t from = rng() % raw.size();
            // Byte by byte over what the stream delivers (a CR before an LF
            // is not delivered), from a state that is any of the four.
            tracker_state t = state_of(tracker_step(rng() % 4));
            tracker_state at_from = t;
            for (size_t i = 0; i < to; ++i) {
                if (i == from)
                    at_from = t;
                unsigned char b = uint8_t(raw[i]);
                if (b == '\r' && raw[i + 1] == '\n')
                    continue;
                tracker_state stepped = t;
                classify_byte(stepped, sets, b);
                ASSERT_EQ(step_of(stepped), tables.next[step_of(t)][b]) << cp << " " << hex(raw);
                t = stepped;
            }
            if (from == to)
                at_from = t;
            int got = double_byte_before(tables, u8(raw), from, to, at_from.in_double_byte);
            ASSERT_EQ(t.in_double_byte, got) << "cp " << cp << " raw " << hex(raw) << " from " << from;
        }
    }
}

TEST(field_walk, agrees_with_select_field)
{
    for (int cp : {932, 950, 1361, 20932}) {
        byte_sets sets = sets_for(cp);
        tracker_tables tables;
        fill_tracker_tables(tables, sets);
        for (uint32_t seed = 1; seed <= 500; ++seed) {
            std::mt19937 rng(seed);
            std::string line = hazard_bytes(rng, rng() % 20);
            line = line.substr(0, line.find('\n'));
            const uint8_t delimiter = uint8_t(",A\x80\xB1\x83\r"[rng() % 6]);
            const int32_t target = int32_t(1 + rng() % 4);
            tracker_state t = state_of(tracker_step(rng() % 4));
            field_walk walk;
            fill_field_walk(walk, tables, delimiter, target);
            walked_field w = walk_to_field(walk, step_of(t), {u8(line), line.size()});
            field_state f = start_fields(delimiter, target);
            text_view want = select_field(f, t, sets, {u8(line), line.size()}, false);
            ASSERT_EQ(std::string(reinterpret_cast<const char *>(want.p), want.n),
                      std::string(reinterpret_cast<const char *>(w.field.p), w.field.n))
                << "cp " << cp << " line " << hex(line) << " delimiter " << int(delimiter) << " field " << target;
            if (w.walked == line.size()) {
                ASSERT_EQ(step_of(t), w.step) << "cp " << cp << " line " << hex(line);
            }
        }
    }
}

// The tracker state at each line start of a block of lines, found by looking
// back from a known place, against classify_byte over the delivered bytes
// (the CR of a CR LF is not delivered).
TEST(state_at_line_start, agrees_with_classify_byte)
{
    for (int cp : {932, 936, 949, 950, 1361, 1252, 20932}) {
        byte_sets sets = sets_for(cp);
        tracker_tables tables;
        fill_tracker_tables(tables, sets);
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            std::mt19937 rng(seed);
            std::string block;
            for (size_t lines = 1 + rng() % 6; lines > 0; --lines) {
                std::string line = hazard_bytes(rng, rng() % 12);
                for (char &c : line)
                    if (c == '\n')
                        c = 'q';
                block += line + (rng() % 2 ? "\r\n" : "\n");
            }
            tracker_state t = state_of(tracker_step(rng() % 4));
            const uint8_t *known_at = u8(block);
            tracker_state known = t;
            for (size_t i = 0; i < block.size(); ++i) {
                const uint8_t b = uint8_t(block[i]);
                if (!(b == '\r' && block[i + 1] == '\n'))
                    classify_byte(t, sets, b);
                if (b != '\n')
                    continue;
                const uint8_t *line_start = u8(block) + i + 1;
                tracker_state got = state_at_line_start(tables, known_at, known, line_start);
                ASSERT_EQ(step_of(t), step_of(got)) << "cp " << cp << " block " << hex(block) << " at " << i + 1;
                if (rng() % 2) {  // sometimes the next look starts from here
                    known_at = line_start;
                    known = got;
                }
            }
        }
    }
}

// The character-boundary check of a hit, asked for each byte-wise hit of a
// line in order, finds the keyword exactly where the character-aware search
// does.
TEST(on_character_boundary, agrees_with_find_keyword)
{
    for (int cp : {932, 936, 949, 950, 1361, 20932}) {
        byte_sets sets = sets_for(cp);
        for (uint32_t seed = 1; seed <= 2000; ++seed) {
            std::mt19937 rng(seed);
            std::string line = hazard_bytes(rng, rng() % 16);
            std::string keyword = line.empty() || rng() % 4 == 0 ? hazard_bytes(rng, 1)
                                                                  : line.substr(rng() % line.size(), 1 + rng() % 3);
            if (keyword.empty())
                continue;
            const text_view text = {u8(line), line.size()};
            verdict_settings v = {u8(keyword), keyword.size(), SEARCH_CHAR_AWARE, MODE_CONTAINS};
            bool want = find_keyword(v, sets, text);
            bool got = false;
            lead_run run = start_lead_run();
            for (size_t h = 0; h + keyword.size() <= line.size() && !got; ++h) {
                if (line.compare(h, keyword.size(), keyword) == 0)
                    got = on_character_boundary(sets, run, text.p, text.p + h);
            }
            ASSERT_EQ(want, got) << "cp " << cp << " line " << hex(line) << " keyword " << hex(keyword);
        }
    }
}

} // namespace
