/*
 * Fills a table of flag bits that tells what each byte value can be under a code page. Every
 * filler starts from the ASCII classes, which also clear the old contents, then adds lead and
 * trail ranges and sets double_byte last. fill_byte_sets_in_force reads that flag to learn whether
 * a built-in table was found.
 */
#include "byte_sets.h"

#include <cstring>

namespace {

struct byte_range { uint8_t first, last; };

// Flags are added, not replaced, as one byte can be in several sets: under 932, 0x41 is both
// printable and a trail byte. The int counter lets a range end at 0xFF, where a uint8_t would wrap
// and loop forever.
void mark(byte_sets &sets, byte_range range, uint8_t flag)
{
    for (int b = range.first; b <= range.last; ++b)
        sets.flags[b] |= flag;
}

// The ASCII classes are the same under every code page.
void fill_ascii(byte_sets &sets)
{
    std::memset(sets.flags, 0, sizeof sets.flags);
    sets.double_byte = false;
    mark(sets, {0x00, 0x1F}, SET_CONTROL);
    mark(sets, {0x7F, 0x7F}, SET_CONTROL);
    mark(sets, {0x20, 0x7E}, SET_PRINTABLE_SINGLE);
}

} // namespace

void fill_byte_sets(byte_sets &sets, int code_page)
{
    fill_ascii(sets);
    switch (code_page) {
    case 932:
        mark(sets, {0xA1, 0xDF}, SET_PRINTABLE_SINGLE);  // katakana punctuation and letters
        mark(sets, {0x81, 0x9F}, SET_LEAD);
        mark(sets, {0xE0, 0xFC}, SET_LEAD);
        // Two trail ranges, because 0x7F is not a trail byte.
        mark(sets, {0x40, 0x7E}, SET_TRAIL);
        mark(sets, {0x80, 0xFC}, SET_TRAIL);
        break;
    case 936:
        mark(sets, {0x81, 0xFE}, SET_LEAD);
        mark(sets, {0x40, 0xFE}, SET_TRAIL);
        break;
    case 949:
        mark(sets, {0x81, 0xFE}, SET_LEAD);
        mark(sets, {0x41, 0xFE}, SET_TRAIL);
        break;
    case 950:
        mark(sets, {0x81, 0xFE}, SET_LEAD);
        mark(sets, {0x40, 0x7E}, SET_TRAIL);
        mark(sets, {0xA1, 0xFE}, SET_TRAIL);
        break;
    case 1361:
        mark(sets, {0x81, 0xD3}, SET_LEAD);
        mark(sets, {0xD8, 0xDE}, SET_LEAD);
        mark(sets, {0xE0, 0xF9}, SET_LEAD);
        mark(sets, {0x31, 0x7E}, SET_TRAIL);
        mark(sets, {0x81, 0xFE}, SET_TRAIL);
        break;
    // double_byte stays false here.
    default:
        return;
    }
    sets.double_byte = true;
}

void fill_byte_sets_from_lead_ranges(byte_sets &sets, const uint8_t *range_pairs, int pair_count)
{
    fill_ascii(sets);
    for (int i = 0; i < pair_count; ++i)
        mark(sets, {range_pairs[2 * i], range_pairs[2 * i + 1]}, SET_LEAD);
    mark(sets, {0x01, 0xFE}, SET_TRAIL);
    sets.double_byte = true;
}

void fill_byte_sets_in_force(byte_sets &sets, int code_page, const uint8_t *range_pairs, int pair_count)
{
    fill_byte_sets(sets, code_page);
    // The system's ranges count only when no built-in table applied; the refill starts afresh.
    if (!sets.double_byte && pair_count > 0)
        fill_byte_sets_from_lead_ranges(sets, range_pairs, pair_count);
}
