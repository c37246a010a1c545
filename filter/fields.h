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

// field_no is at most the line length + 1, so it cannot wrap in either
// edition.
inline field_state start_fields(uint8_t delimiter, int32_t target_field)
{
    return {delimiter, target_field, 1, 0, 0};
}

// Called after classify_byte for the byte. Bytes compare unsigned, so a delimiter
// such as 0xB1 (half-width katakana) splits wherever it stands alone.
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

// The tracker runs over the line and its LF, if it has one, so that its
// state crosses into the next line. A field's bytes are contiguous.
text_view select_field(field_state &fields, tracker_state &tracker, const byte_sets &sets,
                       text_view line, bool ended_by_line_feed);

// Field selection for a line out of a block, from a tracker code found by
// looking back. A delimiter that stands alone is found by bit masks (with
// no vector form and a delimiter below keep_below, by the byte search) and
// judged by a look back; any other goes through the table walk, one look-up
// per byte. Either stops at the end of the selected field.
constexpr uint8_t CODE_MASK = 3;    // the tracker_code
constexpr uint8_t FIELD_BREAK = 4;  // the byte is a delimiter standing as a character of its own
constexpr uint8_t STANDS_ALONE = 8; // between characters, the byte's code does not depend on the one before

struct field_walk {
    uint8_t code[4][256];  // tracker_code after the byte, with FIELD_BREAK
    // Between characters, a byte whose code does not depend on the one
    // before has its entry here with STANDS_ALONE; any other has 0.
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
    uint8_t code;     // tracker_code after them
};

// From tracker code `code` to the end of the selected field
// (target_field > 0). The tables must outlive the walk.
walked_field walk_to_field(const field_walk &walk, uint8_t code, text_view line, kernel_choice k);
