// The constants in which the two editions differ; their values stand side
// by side in editions/editions.cpp.
#pragma once

#include "../platform/exit_code.h"

#include <cstddef>
#include <cstdint>

struct usage_text {
    const char *bytes;  // Shift-JIS, each line ending in LF
    size_t len;
};

struct edition {
    const char *name;                 // program name
    const usage_text *usage;          // the usage texts, in order
    size_t usage_count;
    exit_code usage_exit_code;        // exit code after the usage text
    size_t line_limit;                // longest line in bytes, line feed excluded
    bool code_page_from_system;       // false: code page 932 built in
    bool char_aware_search;           // search by characters when a double-byte code page is in force
    const char *field_number_space;   // bytes skipped before the field number
    int field_number_bits;            // 32, or 16: only the low 16 bits of the number count
    bool quote_pair_is_literal;       // command line: "" inside quotes is one literal quote that ends them
    const uint8_t *command_line_leads;  // command line: lead-byte ranges as pairs (first, last); nullptr: the code page's lead bytes
    int command_line_lead_pairs;      // pairs in command_line_leads
};
