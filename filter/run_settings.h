// What is fixed for the whole run: the edition, the code page's byte sets,
// the arguments, and how the read loop goes about it. The entry (run.h)
// fills it; the read loop and the block path below it read it.
#pragma once

#include "byte_sets.h"
#include "edition.h"
#include "verdict.h"
#include "../text/simd.h"

#include <cstddef>
#include <cstdint>

struct run_settings {
    const edition *ed;         // the edition's constants
    const byte_sets *sets;     // the code page in force
    verdict_settings verdict;  // keyword, search kind, mode
    uint8_t delimiter;         // first byte of the delimiter argument, 0x00 when it is empty
    int32_t target_field;      // field searched; 0 or less: the whole line
    const char *file_name;     // as given, for messages
    // How the lines are read and judged, never what is written: the
    // arguments give the fastest; tests vary them to compare the paths.
    simd_level simd;           // vector forms of the block scans
    bool line_by_line;         // every line through the line-by-line path
    size_t hit_room;           // most keyword places the scan of one read lists
};
