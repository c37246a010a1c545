#include "fields.h"

#include "../text/bit_scan.h"
#include "../text/byte_ops.h"

text_view select_field(field_state &fields, tracker_state &tracker, const byte_sets &sets,
                       text_view line, bool ended_by_line_feed)
{
    for (size_t i = 0; i < line.n; ++i) {
        classify_byte(tracker, sets, line.p[i]);
        split_byte(fields, tracker, line.p[i], i);
    }
    if (ended_by_line_feed)
        classify_byte(tracker, sets, '\n');
    text_view field = {line.p + fields.field_start, fields.field_len};
    reset_line(fields);
    return field;
}

void fill_field_walk(field_walk &walk, const tracker_tables &tables, uint8_t delimiter, int32_t target_field)
{
    walk.target_field = target_field;
    walk.delimiter = delimiter;
    walk.tables = &tables;
    for (int s = TS_CONTROL; s <= TS_LEAD; ++s) {
        for (int b = 0; b < 256; ++b) {
            uint8_t next = tables.next[s][b];
            bool splits = b == delimiter && state_of(tracker_code(next)).current_class <= 0;
            walk.code[s][b] = uint8_t(next | (splits ? FIELD_BREAK : 0));
        }
    }
    for (int b = 0; b < 256; ++b) {
        uint8_t e = walk.code[TS_CONTROL][b];
        bool alone = e == walk.code[TS_SINGLE][b] && e == walk.code[TS_TRAIL][b] && (e & CODE_MASK) != TS_LEAD;
        walk.alone[b] = alone ? uint8_t(e | STANDS_ALONE) : 0;
    }
    walk.delimiter_alone = walk.alone[delimiter] != 0;
    walk.delimiter_jumps = walk.delimiter_alone && delimiter < tables.keep_below;
}

namespace {

// The masks of line.p[chunk, chunk + 64) within the line. A short last
// chunk of a line of 64 bytes or more is read as its last 64, shifted: no copy.
byte_masks masks_at(text_view line, size_t chunk, uint8_t delimiter, uint8_t keep_below, kernel_choice k)
{
    const size_t n = line.n - chunk;
    if (n >= 64 || chunk == 0)
        return masks_of_64(line.p + chunk, n, delimiter, keep_below, k);
    byte_masks m = masks_of_64(line.p + line.n - 64, 64, delimiter, keep_below, k);
    return {m.equal >> (64 - n), m.at_least >> (64 - n)};
}

// Byte by byte, one table look-up each, from line.p[from] on.
walked_field walk_bytes(const field_walk &walk, uint8_t code, text_view line, size_t from, int32_t field_no,
                        size_t start)
{
    const int32_t target = walk.target_field;
    for (size_t i = from; i < line.n; ++i) {
        uint8_t e = walk.alone[line.p[i]];
        if (code == TS_LEAD || e == 0)
            e = walk.code[code][line.p[i]];
        code = e & CODE_MASK;
        if (e & FIELD_BREAK) {
            if (field_no == target)
                return {{line.p + start, i - start}, i + 1, code};
            if (++field_no == target)
                start = i + 1;
        }
    }
    if (field_no != target)
        start = line.n;
    return {{line.p + start, line.n - start}, line.n, code};
}

// From delimiter to delimiter by find_byte: one below keep_below splits
// exactly when in_double_byte is 0 before it, which a look back to the one
// before tells. No byte after the last one splits: the rest is not walked.
walked_field jump_to_field(const field_walk &walk, uint8_t code, text_view line, kernel_choice k)
{
    const int32_t target = walk.target_field;
    const uint8_t *end = line.p + line.n;
    int32_t field_no = 1;
    size_t start = 0;
    size_t known = 0;  // code is the tracker's just before line.p[known]
    for (const uint8_t *d = line.p; (d = find_byte(d, end, walk.delimiter, k)) != nullptr; ++d) {
        const size_t at = size_t(d - line.p);
        const int in_double_byte = double_byte_before(*walk.tables, line.p, known, at, code == TS_LEAD);
        known = at + 1;
        if (in_double_byte) {
            code = walk.code[TS_LEAD][walk.delimiter] & CODE_MASK;  // its trail byte, or still waiting
            continue;
        }
        code = walk.alone[walk.delimiter] & CODE_MASK;
        if (field_no == target)
            return {{line.p + start, at - start}, known, code};
        if (++field_no == target)
            start = known;
    }
    if (field_no != target)
        start = line.n;
    return {{line.p + start, line.n - start}, known, code};
}

} // namespace

walked_field walk_to_field(const field_walk &walk, uint8_t code, text_view line, kernel_choice k)
{
    // The masks pay with vector forms only: without them the walk jumps
    // from delimiter to delimiter where it can, else goes byte by byte.
    if (!is_vector_form(k.form) && walk.delimiter_jumps)
        return jump_to_field(walk, code, line, k);
    if (!walk.delimiter_alone || !is_vector_form(k.form))
        return walk_bytes(walk, code, line, 0, 1, 0);
    // A delimiter that stands alone splits exactly when in_double_byte is 0
    // before it. The bytes below keep_below fix nothing, so the look back
    // starts after the latest byte at or above it.
    const tracker_tables &tables = *walk.tables;
    const int32_t target = walk.target_field;
    int32_t field_no = 1;
    size_t start = 0;
    size_t known = 0;      // code is the tracker's just before line.p[known]
    size_t look_from = 0;  // one past the latest byte at or above keep_below in the chunks before
    for (size_t chunk = 0; chunk < line.n; chunk += 64) {
        byte_masks m = masks_at(line, chunk, walk.delimiter, tables.keep_below, k);
        for (uint64_t delimiters = m.equal; delimiters != 0; delimiters &= delimiters - 1) {
            const int bit = lowest_bit(delimiters);
            const size_t at = chunk + size_t(bit);
            const uint64_t before = m.at_least & ((uint64_t(1) << bit) - 1);
            const size_t look_to = before != 0 ? chunk + size_t(highest_bit(before) + 1) : look_from;
            int in_double_byte = code == TS_LEAD;
            if (look_to > known)
                in_double_byte = double_byte_before(tables, line.p, known, look_to, in_double_byte);
            known = at + 1;
            if (in_double_byte) {
                code = walk.code[TS_LEAD][walk.delimiter] & CODE_MASK;  // its trail byte, or still waiting
                continue;
            }
            code = walk.alone[walk.delimiter] & CODE_MASK;
            if (field_no == target)
                return {{line.p + start, at - start}, known, code};
            if (++field_no == target)
                start = known;
        }
        if (m.at_least != 0)
            look_from = chunk + size_t(highest_bit(m.at_least) + 1);
    }
    return walk_bytes(walk, code, line, known, field_no, start);
}
