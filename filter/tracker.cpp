#include "tracker.h"

void fill_tracker_tables(tracker_tables &tables, const byte_sets &sets)
{
    for (int b = 0; b < 256; ++b) {
        for (int s = TS_CONTROL; s <= TS_LEAD; ++s) {
            tracker_state t = state_of(tracker_code(s));
            classify_byte(t, sets, uint8_t(b));
            tables.next[s][b] = code_of(t);
        }
        tracker_state from_0 = {0, BC_SINGLE}, from_1 = {1, BC_LEAD};
        classify_byte(from_0, sets, uint8_t(b));
        classify_byte(from_1, sets, uint8_t(b));
        int after_0 = from_0.in_double_byte, after_1 = from_1.in_double_byte;
        tables.effect[b] = after_0 == after_1 ? (after_0 ? DB_SET : DB_CLEAR) : (after_0 ? DB_FLIP : DB_KEEP);
    }
    // 255 when every byte is DB_KEEP: a byte at or above the bound is only
    // looked at, so a bound too low costs time, never exactness.
    tables.keep_below = 255;
    for (int b = 0; b < 255 && tables.keep_below == 255; ++b)
        if (tables.effect[b] != DB_KEEP)
            tables.keep_below = uint8_t(b);
}
