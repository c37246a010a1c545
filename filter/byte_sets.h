// Byte sets of the code page in force: control bytes, printable single-byte
// characters, lead bytes and trail bytes, one 256-entry table of flag bits.
#pragma once

#include <cstdint>

enum : uint8_t {
    SET_CONTROL = 1,           // 0x00-0x1F and 0x7F
    SET_PRINTABLE_SINGLE = 2,  // printable ASCII, and single-byte katakana under 932
    SET_LEAD = 4,              // first byte of a double-byte character
    SET_TRAIL = 8,             // second byte of a double-byte character
};

struct byte_sets {
    uint8_t flags[256];  // SET_* bits of each byte value
    bool double_byte;    // a double-byte code page is in force
};

// Code pages with a built-in table: 932, 936, 949, 950 and 1361. Any other
// number gives the single-byte sets (nothing from 0x80 up in any set).
void fill_byte_sets(byte_sets &sets, int code_page);

// A double-byte code page without a built-in table, described by the system:
// lead-byte ranges as pairs (first, last), every byte 0x01-0xFE a trail byte.
void fill_byte_sets_from_lead_ranges(byte_sets &sets, const uint8_t *range_pairs, int pair_count);

// The built-in table, else the system's lead-byte ranges (pair_count > 0),
// else the single-byte sets.
void fill_byte_sets_in_force(byte_sets &sets, int code_page, const uint8_t *range_pairs, int pair_count);

inline bool is_control(const byte_sets &sets, uint8_t b) { return sets.flags[b] & SET_CONTROL; }
inline bool is_printable_single(const byte_sets &sets, uint8_t b) { return sets.flags[b] & SET_PRINTABLE_SINGLE; }
inline bool is_lead_byte(const byte_sets &sets, uint8_t b) { return sets.flags[b] & SET_LEAD; }
inline bool is_trail_byte(const byte_sets &sets, uint8_t b) { return sets.flags[b] & SET_TRAIL; }
inline bool double_byte_in_force(const byte_sets &sets) { return sets.double_byte; }
