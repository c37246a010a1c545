// The run: arguments, the read loop, and the exit code.
#pragma once

#include "block_search.h"
#include "byte_sets.h"
#include "edition.h"
#include "fields.h"
#include "verdict.h"
#include "../platform/text_stream.h"

#include <cstddef>
#include <cstdint>

enum exit_code {
    EXIT_COMPLETE = 0,        // the whole input was read
    EXIT_UNREADABLE = 1,      // the input cannot be opened or read, or is standard output's own file
    EXIT_LINE_TOO_LONG = 2,   // a line longer than the edition's limit
    EXIT_WRITE_FAILED = 3,    // standard output cannot be written
};

// Bytes asked of each read: large reads cost the kernel less per byte.
constexpr size_t BLOCK_SIZE = 1024 * 1024;
// Reads go to an address aligned to this.
constexpr size_t PAGE = 4096;

// Fixed for the whole run.
struct run_settings {
    const edition *ed;
    verdict_settings verdict;
    uint8_t delimiter;
    int32_t target_field;
    const char *file_name;   // as given, for messages
    simd_level simd;         // vector forms of the block scans
};

int32_t convert_field_number(const edition &ed, const char *arg);

// argv[1..5]: keyword, mode, delimiter, field number, file.
run_settings settings_from_arguments(const edition &ed, const byte_sets &sets, const char *const *argv);

// The whole program after start-up: argument check, usage, open, run.
int filter_main(const edition &ed, const byte_sets &sets, int argc, const char *const *argv,
                text_out &out);

// The read loop over an open input; the caller closes it.
int filter_stream(const run_settings &run, const byte_sets &sets, text_in &in, text_out &out);
