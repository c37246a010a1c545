// Field selection: counts the delimiters that stand as single-byte
// characters and finds the bytes of the selected field of a line.
#pragma once

#include "byte_sets.h"
#include "../text/kernel_forms.h"
#include "../text/text_view.h"
#include "tracker.h"

#include <cstddef>
#include <cstdint>

struct field_state {
    uint8_t delimiter;     // first byte of the delimiter argument, 0x00 when it is empty
    int32_t target_field;  // field searched; 0 or less: the whole line
    int32_t field_no;      // field the current byte belongs to, counting from 1
    size_t field_start;    // offset in the line of the selected field's first byte
    size_t field_len;      // bytes of the selected field seen so far
};

// field_no never exceeds the line length + 1, so it cannot wrap in either
// edition (the narrower one holds lines of at most 10000 bytes).
inline field_state start_fields(uint8_t delimiter, int32_t target_field)
{
    return {delimiter, target_field, 1, 0, 0};
}

// The byte at offset pos of the line, after classify_byte has run for it.
// Every byte 0x00-0xFF compares as unsigned, so a delimiter such as 0xB1
// (half-width katakana) splits wherever it stands as a character of its own.
inline void split_byte(field_state &fields, const tracker_state &tracker, uint8_t b, size_t pos)
{
    if (tracker.current_class <= 0 && b == fields.delimiter) {
        ++fields.field_no;
        return;
    }
    if (fields.field_no == fields.target_field) {
        if (fields.field_len == 0)
            fields.field_start = pos;
        ++fields.field_len;
    }
}

inline void reset_line(field_state &fields)
{
    fields.field_no = 1;
    fields.field_start = 0;
    fields.field_len = 0;
}

// Runs the tracker over the line's bytes and, when the line ended with a
// line feed, over that line feed too, so the state crosses into the next
// line. Returns the selected field as a part of the line (bytes of one
// field are always contiguous).
text_view select_field(field_state &fields, tracker_state &tracker, const byte_sets &sets,
                       text_view line, bool ended_by_line_feed);

// Field selection for lines taken one at a time out of a block, from a
// tracker step found by looking back (double_byte_before). A delimiter that
// stands alone is found in a bit mask of 64 bytes at a time and judged by a
// look back that starts at the latest byte that may be a lead or trail byte
// (a second mask), or, with no vector kernel and a delimiter that is no
// lead or trail byte (a comma), by the byte search itself, from delimiter
// to delimiter, each judged by a look back to the one before; any other
// goes through a table walk, one look-up per byte
// giving the tracker's next step and whether the byte splits fields. Either
// stops at the end of the selected field.
constexpr uint8_t STEP_MASK = 3;    // the tracker_step
constexpr uint8_t FIELD_BREAK = 4;  // the byte is a delimiter standing as a character of its own
constexpr uint8_t STANDS_ALONE = 8; // between characters, the byte's step does not depend on the one before

struct field_walk {
    uint8_t step[4][256];  // tracker_step after the byte, with FIELD_BREAK
    // Between characters (any step but TS_LEAD), most bytes take a class of
    // their own (printable and control bytes): their entry, with
    // STANDS_ALONE, lets the walk go on without waiting for the step before.
    uint8_t alone[256];
    const tracker_tables *tables;  // for looking back
    uint8_t delimiter;
    bool delimiter_alone;   // the delimiter stands alone: it splits exactly where in_double_byte is 0 before it
    bool delimiter_jumps;   // without vector forms, from delimiter to delimiter with find_byte: it stands alone below keep_below
    int32_t target_field;
};

void fill_field_walk(field_walk &walk, const tracker_tables &tables, uint8_t delimiter, int32_t target_field);

struct walked_field {
    text_view field;  // the selected field, empty when the line has fewer fields
    size_t walked;    // bytes of the line the walk went through
    uint8_t step;     // tracker_step after them
};

// The line's bytes from tracker step `step` on, up to the end of the
// selected field (target_field > 0). The tables must outlive the walk.
walked_field walk_to_field(const field_walk &walk, uint8_t step, text_view line, kernel_choice k);
