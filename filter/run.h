// The entry: the arguments, the usage text, opening the file, and the
// outcome of the read loop as a message and an exit code. Every exit code,
// those of the start-up included, is in platform/exit_code.h.
#pragma once

#include "byte_sets.h"
#include "edition.h"
#include "verdict.h"
#include "../platform/exit_code.h"
#include "../platform/simd.h"
#include "../platform/text_stream.h"

#include <cstddef>
#include <cstdint>

// Fixed for the whole run.
struct run_settings {
    const edition *ed;         // the edition's constants
    const byte_sets *sets;     // the code page in force
    verdict_settings verdict;  // keyword, search kind, mode
    uint8_t delimiter;         // first byte of the delimiter argument, 0x00 when it is empty
    int32_t target_field;      // field searched; 0 or less: the whole line
    const char *file_name;     // as given, for messages
    simd_level simd;           // vector forms of the block scans
    bool line_by_line;         // every line through the line-by-line path, for tests that compare the paths
};

int32_t convert_field_number(const edition &ed, const char *arg);

// argv[1..5]: keyword, mode, delimiter, field number, file.
run_settings settings_from_arguments(const edition &ed, const byte_sets &sets, const char *const *argv);

// The whole program after start-up: argument check, usage, open, run.
int filter_main(const edition &ed, const byte_sets &sets, int argc, const char *const *argv,
                text_out &out);

// The run over an input opened with the scan request of the read loop
// (scan_request_for in read_loop.h): the read loop, then its outcome as a
// message and the exit code. The caller closes the input.
int filter_stream(const run_settings &run, text_in &in, text_out &out);
