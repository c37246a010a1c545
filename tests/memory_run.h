// Runs the program's filter core on input held in memory, with the reader
// cut into blocks of a chosen size, as the tests and the fuzz target do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct edition;

struct memory_result {
    std::string out;
    int exit_code;
};

// args: keyword, mode, delimiter, field number, file name.
memory_result run_on_memory(const edition &ed, int code_page, const std::vector<std::string> &args,
                            const std::string &input, size_t read_limit = 0,
                            uint64_t fail_at = UINT64_MAX);
