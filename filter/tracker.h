// Byte class tracker: follows the input byte by byte across the whole file
// and keeps the class of the latest byte, so that a delimiter counts only
// when it stands as a single-byte character of its own.
#pragma once

#include "byte_sets.h"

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

// The order of the tests between characters is binding: printable single,
// then lead, then control. A byte in none of the sets (0x80, 0xA0, 0xFD-0xFF
// under 932) leaves the class as it was.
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
