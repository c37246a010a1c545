#include "fields.h"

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
    for (int s = TS_CONTROL; s <= TS_LEAD; ++s) {
        for (int b = 0; b < 256; ++b) {
            uint8_t next = tables.next[s][b];
            bool splits = b == delimiter && state_of(tracker_step(next)).current_class <= 0;
            walk.step[s][b] = uint8_t(next | (splits ? FIELD_BREAK : 0));
        }
    }
}

walked_field walk_to_field(const field_walk &walk, uint8_t step, text_view line)
{
    int32_t field_no = 1;
    size_t start = 0;
    for (size_t i = 0; i < line.n; ++i) {
        uint8_t e = walk.step[step][line.p[i]];
        step = e & STEP_MASK;
        if (e & FIELD_BREAK) {
            if (field_no == walk.target_field)
                return {{line.p + start, i - start}, i + 1, step};
            if (++field_no == walk.target_field)
                start = i + 1;
        }
    }
    if (field_no != walk.target_field)
        start = line.n;
    return {{line.p + start, line.n - start}, line.n, step};
}
