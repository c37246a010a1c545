// The entry: the arguments, the usage text, opening the file, and the read
// loop's outcome as a message and an exit code (platform/exit_code.h).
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

// The whole program after start-up.
int filter_main(const edition &ed, const byte_sets &sets, const read_choices &how, int argc,
                const char *const *argv, text_out &out);

// The run over an open input, which the caller closes.
int filter_stream(const run_settings &run, const read_choices &how, text_in &in, text_out &out);
