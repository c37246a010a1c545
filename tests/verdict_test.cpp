// The keyword search, byte-wise and by characters, the choice of a line by
// its mode, and the character-boundary check of the block path against the
// walk by characters and the search by characters.
#include "bytes.h"
#include "code_page_sets.h"
#include "filter/verdict.h"
#include "hazards.h"

#include <gtest/gtest.h>

#include <random>

namespace {

bool found(search_kind kind, int cp, const std::string &keyword, const std::string &text)
{
    byte_sets s = sets_for(cp);
    verdict_settings v = {reinterpret_cast<const uint8_t *>(keyword.data()), keyword.size(), kind,
                          MODE_CONTAINS};
    return find_keyword(v, s, {reinterpret_cast<const uint8_t *>(text.data()), text.size()}, PLAIN_KERNELS);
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

// Which bytes start a character, under 932: '1' for each byte that does.
TEST(starts_character, pairs_each_lead_byte_with_the_next)
{
    struct row { std::string text, starts; } rows[] = {
        {KANA_A "A", "101"},                 // a trail byte equal to ASCII
        {"\x83\x83\x83" "A", "1010"},        // a stretch of lead bytes pairs from its start
        {"a\x83", "11"},                     // a lone lead byte at the end
        {HYO "\\", "101"},
        {"A\x83\x83" "B", "1101"},
        {"\xA0\x83\xA0", "110"},              // A0 is no lead byte, but a trail byte
    };
    byte_sets sets = sets_for(932);
    for (const row &r : rows) {
        std::string got;
        for (size_t h = 0; h < r.text.size(); ++h)
            got += starts_character(sets, u8(r.text), u8(r.text) + h) ? '1' : '0';
        EXPECT_EQ(r.starts, got) << hex(r.text);
    }
}

// The block path's fast form, asked for any increasing places of a text,
// against the walk from its start.
TEST(on_character_boundary, agrees_with_starts_character)
{
    const std::string edges[] = {"\x83", "a\x83", "\x83\x83\x83", KANA_A KANA_A, "\x83\x83" "A\x83", HYO "\\" PO "|"};
    for (int cp : {932, 936, 949, 950, 1361, RANGES_CODE_PAGE}) {
        byte_sets sets = sets_for(cp);
        for (uint32_t seed = 1; seed <= 3000; ++seed) {
            std::mt19937 rng(seed);
            std::string text = seed <= std::size(edges) ? edges[seed - 1] : hazard_text(rng, rng() % 24);
            // Every place, then about one in three: a place skipped must not
            // change the answer for the next.
            for (unsigned every : {1u, 3u}) {
                lead_stretch leads = start_lead_stretch();
                for (size_t h = 0; h < text.size(); ++h) {
                    if (every > 1 && rng() % every != 0)
                        continue;
                    const bool want = starts_character(sets, u8(text), u8(text) + h);
                    ASSERT_EQ(want, on_character_boundary(sets, leads, u8(text), u8(text) + h))
                        << "cp " << cp << " text " << hex(text) << " place " << h << " every " << every;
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
    for (int cp : {932, 936, 949, 950, 1361, RANGES_CODE_PAGE}) {
        byte_sets sets = sets_for(cp);
        for (uint32_t seed = 1; seed <= 2000; ++seed) {
            std::mt19937 rng(seed);
            std::string line = hazard_text(rng, rng() % 16);
            std::string keyword = line.empty() || rng() % 4 == 0 ? hazard_text(rng, 1)
                                                                  : line.substr(rng() % line.size(), 1 + rng() % 3);
            if (keyword.empty())
                continue;
            const text_view text = {u8(line), line.size()};
            verdict_settings v = {u8(keyword), keyword.size(), SEARCH_CHAR_AWARE, MODE_CONTAINS};
            bool want = find_keyword(v, sets, text, PLAIN_KERNELS);
            bool got = false;
            lead_stretch leads = start_lead_stretch();
            for (size_t h = 0; h + keyword.size() <= line.size() && !got; ++h) {
                if (line.compare(h, keyword.size(), keyword) == 0)
                    got = on_character_boundary(sets, leads, text.p, text.p + h);
            }
            ASSERT_EQ(want, got) << "cp " << cp << " line " << hex(line) << " keyword " << hex(keyword);
        }
    }
}

} // namespace
