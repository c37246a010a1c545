// Runs the program's filter core on input held in memory, with the reader
// cut into blocks of a chosen size, as the tests and the fuzz target do.
#pragma once

#include "filter/block_search.h"

#include <cstdint>
#include <string>
#include <vector>

struct edition;

struct memory_result {
    std::string out;
    int exit_code;
};

// A code page without a table, described the way a system describes one:
// lead bytes 81-9F and E0-FC, every byte 01-FE a trail byte.
constexpr int MEMORY_RUN_RANGES_CODE_PAGE = 20932;

// args: keyword, mode, delimiter, field number, file name. read_limit: the
// most bytes one read delivers (0: no limit); fail_at: the offset where reads
// fail; line_by_line: every line through the line-by-line path.
memory_result run_on_memory(const edition &ed, int code_page, const std::vector<std::string> &args,
                            const std::string &input, size_t read_limit = 0,
                            uint64_t fail_at = UINT64_MAX, simd_level simd = best_simd_level(),
                            bool line_by_line = false);
