// The read loop: takes runs of whole lines from the line buffer and judges
// each on the block path, or line by line.
#pragma once

#include "read_choices.h"
#include "run_settings.h"
#include "../text/text_stream.h"

#include <cstdint>

// How the read loop ended.
enum loop_status {
    LOOP_COMPLETE,       // the input is all judged; output may still wait in the buffer
    LOOP_READ_FAILED,    // a read failed; the lines before it were judged
    LOOP_NO_MEMORY,      // no memory for the line buffer or the list of places; nothing was read
    LOOP_LINE_TOO_LONG,  // a line is over the limit; the lines before it were judged
    LOOP_WRITE_FAILED,   // output cannot be written
};

struct read_outcome {
    loop_status status;
    uint64_t line_no;  // LOOP_LINE_TOO_LONG: the line over the limit, counting from 1
};

read_outcome read_lines(const run_settings &run, const read_choices &how, text_in &in, text_out &out);
