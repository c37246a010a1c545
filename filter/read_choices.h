// How the read loop goes about the lines, never what it writes: the entry
// takes the system's fastest, the tests vary them.
#pragma once

#include "../text/kernel_forms.h"

#include <cstddef>

struct read_choices {
    kernel_choice kernels;  // the form of the hot loops' kernels, and whether the C library serves
    bool line_by_line;      // every line through the line-by-line path
    size_t hit_room;        // most keyword places the scan of one read lists
    bool gather;            // mode E moves the chosen lines of a block together and writes them at once
    // The scans count the lines; without it the number of a line over the
    // limit is found by reading the input again, where it can be.
    bool count_lines;
};
