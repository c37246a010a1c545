// How the read loop goes about the lines, never what it writes: the entry
// takes the fastest choices; the tests vary them to compare the paths.
#pragma once

#include "../text/byte_ops.h"
#include "../text/hit_list.h"
#include "../text/simd.h"
#include "../text/text_stream.h"

#include <cstddef>

struct read_choices {
    simd_level simd;    // vector forms of the block scans
    bool line_by_line;  // every line through the line-by-line path
    size_t hit_room;    // most keyword places the scan of one read lists
    bool gather;        // mode E moves the chosen lines of a run together and writes them at once
    // The scans count the lines; without it, where counting costs a pass of
    // its own (the string instructions), the number of a line over the
    // limit is found by reading the input again.
    bool count_lines;
};

inline read_choices fastest_read_choices()
{
    return {best_simd_level(), false, hit_room_for_reads(), WRITES_GATHERED, !STRING_INSTRUCTIONS_SERVE};
}
