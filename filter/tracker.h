// Byte class tracker: follows the input byte by byte across the whole file
// and keeps the class of the latest byte, so that a delimiter counts only
// when it stands as a single-byte character of its own.
#pragma once

#include "byte_sets.h"
#include "../text/byte_masks.h"

#include <cstddef>
#include <cstdint>

// Classes of bytes that stand as single-byte characters are <= 0.
enum byte_class : int8_t {
    BC_CONTROL = -1,  // control byte outside a double-byte character
    BC_SINGLE = 0,    // printable single-byte character
    BC_LEAD = 1,      // lead byte, and any byte after it until a trail byte comes
    BC_TRAIL = 2,     // trail byte that completes a double-byte character
};

struct tracker_state {
    int in_double_byte;        // 1 after a lead byte whose trail byte has not come yet
    byte_class current_class;  // class of the latest byte, as last set
};

inline tracker_state start_tracker() { return {0, BC_SINGLE}; }

// Between characters the order of the tests is binding: printable, lead,
// control. A byte in none of the three (0x80, 0xA0 and 0xFD-0xFF under 932)
// leaves the class as it was.
inline void classify_byte(tracker_state &tracker, const byte_sets &sets, uint8_t b)
{
    if (tracker.in_double_byte) {
        if (is_trail_byte(sets, b)) {
            tracker.current_class = BC_TRAIL;
            tracker.in_double_byte = 0;
        }
        return;
    }
    if (is_printable_single(sets, b)) {
        tracker.current_class = BC_SINGLE;
    } else if (is_lead_byte(sets, b)) {
        tracker.current_class = BC_LEAD;
        tracker.in_double_byte = 1;
    } else if (is_control(sets, b)) {
        tracker.current_class = BC_CONTROL;
    }
}

// The tracker's four possible states, for walks of one table look-up per
// byte.
enum tracker_code : uint8_t {
    TS_CONTROL,  // in_double_byte 0, BC_CONTROL
    TS_SINGLE,   // in_double_byte 0, BC_SINGLE
    TS_TRAIL,    // in_double_byte 0, BC_TRAIL
    TS_LEAD,     // in_double_byte 1, BC_LEAD
};

// What a byte does to in_double_byte, whatever it was: the bytes that set
// it to a fixed value let the state be found again by looking back.
enum double_byte_effect : uint8_t {
    DB_KEEP,   // neither lead nor trail byte (00-3F, 7F, FD-FF under 932)
    DB_FLIP,   // both (every lead byte of 932): ends a character or starts one
    DB_CLEAR,  // a trail byte that is no lead byte (40-7E, 80, A0-DF under 932)
    DB_SET,    // a lead byte that is no trail byte (some of 950 and 1361)
};

struct tracker_tables {
    uint8_t next[4][256];  // tracker_code after classify_byte, by code before and byte
    uint8_t effect[256];   // double_byte_effect of each byte
    uint8_t keep_below;    // every byte below it is DB_KEEP (0x40 under 932)
};

void fill_tracker_tables(tracker_tables &tables, const byte_sets &sets);

inline tracker_code code_of(tracker_state tracker)
{
    if (tracker.in_double_byte)
        return TS_LEAD;
    switch (tracker.current_class) {
    case BC_CONTROL: return TS_CONTROL;
    case BC_TRAIL: return TS_TRAIL;
    default: return TS_SINGLE;  // BC_LEAD never stands with in_double_byte 0
    }
}

inline tracker_state state_of(tracker_code code)
{
    switch (code) {
    case TS_CONTROL: return {0, BC_CONTROL};
    case TS_TRAIL: return {0, BC_TRAIL};
    case TS_LEAD: return {1, BC_LEAD};
    default: return {0, BC_SINGLE};
    }
}

// in_double_byte just before p[to], given its value at p[from], by looking
// back to the latest byte that fixes it: at most to - from bytes. p[to] must
// be readable: the CR of a CR LF is no byte of a line and is passed over.
inline int double_byte_before(const tracker_tables &tables, const uint8_t *p, size_t from, size_t to,
                              int known_in_double_byte)
{
    int flips = 0;
    for (size_t q = to; q > from;) {
        uint8_t b = p[--q];
        uint8_t effect = tables.effect[b];
        if (effect == DB_KEEP || (b == '\r' && p[q + 1] == '\n'))
            continue;
        if (effect == DB_FLIP)
            flips ^= 1;
        else
            return (effect == DB_SET) ^ flips;
    }
    return known_in_double_byte ^ flips;
}

// double_byte_before, a vector kernel first passing over the bytes below
// keep_below at the end, which fix nothing (a CSV line's digits, commas and
// quotes).
inline int double_byte_before_skipping(const tracker_tables &tables, const uint8_t *p, size_t from, size_t to,
                                       int known_in_double_byte, kernel_choice k)
{
    size_t last = last_at_least(p + from, to - from, tables.keep_below, k);
    if (last == to - from)
        return known_in_double_byte;
    return double_byte_before(tables, p, from, from + last + 1, known_in_double_byte);
}

// The tracker state at line_start, given the state at known_at, no later:
// what classify_byte gives up to the LF before it, found by looking back.
inline tracker_state state_at_line_start(const tracker_tables &tables, const uint8_t *known_at,
                                         tracker_state known, const uint8_t *line_start, kernel_choice k)
{
    if (line_start == known_at)
        return known;
    const uint8_t *lf = line_start - 1;
    int in_double_byte =
        double_byte_before_skipping(tables, known_at, 0, size_t(lf - known_at), known.in_double_byte, k);
    // With in_double_byte 0 the class before the LF does not matter: an LF
    // is a control byte.
    uint8_t before = in_double_byte ? TS_LEAD : TS_CONTROL;
    return state_of(tracker_code(tables.next[before][uint8_t('\n')]));
}
