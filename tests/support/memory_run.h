// Runs the program's filter core on input held in memory, with the reader
// cut into blocks of a chosen size, as the tests and the fuzz target do.
#pragma once

#include "editions/start_up.h"
#include "filter/read_choices.h"
#include "tests/model.h"

#include <cstdint>
#include <string>
#include <vector>

struct edition;

struct memory_result {
    std::string out;
    int exit_code;
};

// The program's table of the edition the model stands for.
const edition &program_edition(model_edition e);

// args: keyword, mode, delimiter, field number, file name. code_page: the
// system's, as Lsift3 would be told it (RANGES_CODE_PAGE by its lead-byte
// ranges). read_limit: the most bytes one read delivers (0: no limit);
// fail_at: the offset where reads fail; how: the read loop's choices;
// read_once: the input is read as from a pipe, which cannot be read again.
memory_result run_on_memory(model_edition e, int code_page, const std::vector<std::string> &args,
                            const std::string &input, size_t read_limit = 0,
                            uint64_t fail_at = UINT64_MAX, const read_choices &how = fastest_read_choices(),
                            bool read_once = false);
