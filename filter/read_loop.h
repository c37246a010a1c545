// The read loop: takes runs of whole lines from the line buffer and judges
// each run on the block path, or its lines one by one on the line-by-line
// path.
#pragma once

#include "run.h"

#include <cstdint>

enum read_status {
    READ_COMPLETE,       // the whole input was read; output may still wait in the buffer
    READ_FAILED,         // a read failed; the lines before it were judged
    READ_NO_MEMORY,      // no memory for the read buffer; nothing was read
    READ_LINE_TOO_LONG,  // line line_no is longer than the limit; the lines before it were judged
    READ_WRITE_FAILED,   // standard output cannot be written
};

struct read_outcome {
    read_status status;
    uint64_t line_no;  // READ_LINE_TOO_LONG: the line over the limit, counting from 1
};

read_outcome read_lines(const run_settings &run, text_in &in, text_out &out);
