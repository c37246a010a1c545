// The entry: the arguments, the usage text, opening the file, and the
// outcome of the read loop as a message and an exit code. Every exit code,
// those of the start-up included, is in platform/exit_code.h.
#pragma once

#include "read_choices.h"
#include "run_settings.h"
#include "../platform/exit_code.h"
#include "../text/text_stream.h"

#include <cstddef>
#include <cstdint>

int32_t convert_field_number(const edition &ed, const char *arg);

// argv[1..5]: keyword, mode, delimiter, field number, file.
run_settings settings_from_arguments(const edition &ed, const byte_sets &sets, const char *const *argv);

// The whole program after start-up: argument check, usage, open, run, the
// read loop going about it as how says.
int filter_main(const edition &ed, const byte_sets &sets, const read_choices &how, int argc,
                const char *const *argv, text_out &out);

// The run over an open input: the read loop, then its outcome as a message
// and the exit code. The caller closes the input.
int filter_stream(const run_settings &run, const read_choices &how, text_in &in, text_out &out);
