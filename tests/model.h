// A plain model of the filter's rules, one byte at a time, sharing no code
// with the program. Slow and literal on purpose: the program's fast paths
// are checked against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum model_edition { MODEL_LSIFT3, MODEL_LSIFT1 };

// What the tests hold each edition to, written here once.
constexpr size_t model_line_limit(model_edition e) { return e == MODEL_LSIFT3 ? 200000 : 10000; }  // LF not counted
constexpr const char *model_name(model_edition e) { return e == MODEL_LSIFT3 ? "Lsift3" : "LSIFT1"; }

// A double-byte code page with no table of its own, which the system
// describes by its lead-byte ranges 81-9F and E0-FC: every byte 01-FE is then
// a trail byte, CR and LF included.
constexpr int RANGES_CODE_PAGE = 20932;

// The byte sets of a code page, by the ranges written out: any code page
// not named here is a single-byte one.
bool model_double_byte(int code_page);
bool model_control(int b);
bool model_printable(int code_page, int b);
bool model_lead(int code_page, int b);
bool model_trail(int code_page, int b);

struct model_result {
    std::string out;  // bytes on standard output
    int exit_code;
};

// args: keyword, mode, delimiter, field number, file name (at least five);
// input: the bytes of the file, which opened fine. A read at byte offset
// fail_at or beyond fails.
model_result model_run(model_edition edition, int code_page, const std::vector<std::string> &args,
                       const std::string &input, uint64_t fail_at = UINT64_MAX);
