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
