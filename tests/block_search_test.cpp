// The block scans, the table walks and the look-backs of the block path
// against plain forms that say the same thing byte by byte, at every vector
// level this CPU runs.
#include "bytes.h"
#include "filter/block_search.h"
#include "filter/fields.h"
#include "filter/tracker.h"
#include "filter/verdict.h"
#include "text/byte_masks.h"
#include "text/text_scan.h"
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
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        std::string t(rng() % 200, 'x');
        for (int k = rng() % 4; k > 0 && !t.empty(); --k)
            t[rng() % t.size()] = '\n';
        const size_t from = t.empty() ? 0 : rng() % (t.size() + 1);
        const size_t lf = t.rfind('\n');
        const uint8_t *want = lf != std::string::npos && lf >= from ? u8(t) + lf : nullptr;
        for (simd_level level : levels_here())
            ASSERT_EQ(want, last_line_feed(u8(t) + from, u8(t) + t.size(), level)) << "seed " << seed;
    }
}

TEST(byte_masks, agree_with_byte_loops)
{
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        std::string text = small_alphabet_text(rng, rng() % 150);
        for (char &c : text)
            c = rng() % 4 == 0 ? char(rng()) : c;  // some bytes of any value
        const size_t from = text.empty() ? 0 : rng() % text.size();
        const size_t n = text.size() - from;
        const uint8_t *p = u8(text) + from;
        const uint8_t equal_to = n > 0 && rng() % 3 != 0 ? p[rng() % n] : uint8_t(rng());
        const uint8_t at_least = uint8_t(rng());
        uint64_t equal = 0, above = 0;
        for (size_t i = 0; i < n && i < 64; ++i) {
            equal |= uint64_t(p[i] == equal_to) << i;
            above |= uint64_t(p[i] >= at_least) << i;
        }
        size_t last = n;
        for (size_t i = 0; i < n; ++i)
            if (p[i] >= at_least)
                last = i;
        for (simd_level level : levels_here()) {
            // A copy of exactly n bytes, so that a read past the end shows under the sanitizers.
            std::vector<uint8_t> exact(p, p + n);
            byte_masks m = masks_of_64(exact.data(), n, equal_to, at_least, level);
            ASSERT_EQ(equal, m.equal) << "seed " << seed << " level " << int(level) << " n " << n;
            ASSERT_EQ(above, m.at_least) << "seed " << seed << " level " << int(level) << " n " << n;
            ASSERT_EQ(last, last_at_least(exact.data(), n, at_least, level))
                << "seed " << seed << " level " << int(level) << " n " << n;
        }
    }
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
            std::string raw = hazard_bytes(rng, rng() % 30);
            if (seed % 3 == 0)  // digits and commas before the LF, past a vector's width
                raw += std::string(rng() % 80, ',') + hazard_bytes(rng, rng() % 3) + std::string(rng() % 40, '0');
            raw += "\n";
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
            for (simd_level level : levels_here()) {
                int skipping = double_byte_before_skipping(tables, u8(raw), from, to, at_from.in_double_byte, level);
                ASSERT_EQ(t.in_double_byte, skipping) << "cp " << cp << " raw " << hex(raw) << " level " << int(level);
            }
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
            // Lines past 64 bytes too, with runs of digits between the fields.
            std::string line = hazard_bytes(rng, rng() % (seed % 2 ? 20 : 70));
            if (seed % 4 == 0)
                line = std::string(rng() % 70, '7') + "," + line + std::string(rng() % 70, '7') + ",";
            line = line.substr(0, line.find('\n'));
            const uint8_t delimiter = uint8_t(",A\x80\xB1\x83\r"[rng() % 6]);
            const int32_t target = int32_t(1 + rng() % 4);
            tracker_state t = state_of(tracker_step(rng() % 4));
            const tracker_state before = t;
            field_state f = start_fields(delimiter, target);
            text_view want = select_field(f, t, sets, {u8(line), line.size()}, false);
            for (simd_level level : levels_here()) {
                field_walk walk;
                fill_field_walk(walk, tables, delimiter, target, level);
                walked_field w = walk_to_field(walk, step_of(before), {u8(line), line.size()});
                ASSERT_EQ(std::string(reinterpret_cast<const char *>(want.p), want.n),
                          std::string(reinterpret_cast<const char *>(w.field.p), w.field.n))
                    << "cp " << cp << " line " << hex(line) << " delimiter " << int(delimiter) << " field " << target
                    << " level " << int(level);
                if (w.walked == line.size()) {
                    ASSERT_EQ(step_of(t), w.step) << "cp " << cp << " line " << hex(line) << " level " << int(level);
                }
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
                if (seed % 3 == 0)  // digits and commas past a vector's width before the line end
                    line += std::string(rng() % 70, '5') + "," + std::string(rng() % 40, '0');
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
                tracker_state got;
                for (simd_level level : levels_here()) {
                    got = state_at_line_start(tables, known_at, known, line_start, level);
                    ASSERT_EQ(step_of(t), step_of(got))
                        << "cp " << cp << " block " << hex(block) << " at " << i + 1 << " level " << int(level);
                }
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
