// The read loop: takes runs of whole lines from the line buffer and judges
// each run on the block path, or its lines one by one on the line-by-line
// path.
#pragma once

#include "run_settings.h"
#include "../text/line_buffer.h"
#include "../text/text_stream.h"

#include <cstdint>

struct read_outcome {
    read_status status;  // never READ_MORE; READ_COMPLETE: output may still wait in the buffer
    uint64_t line_no;    // READ_LINE_TOO_LONG: the line over the limit, counting from 1
};

read_outcome read_lines(const run_settings &run, text_in &in, text_out &out);
