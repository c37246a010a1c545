// The code page in force, asked of the system at start-up by both editions;
// an edition that does not take it from the system
// (edition.code_page_from_system false) sets it aside. The platform only
// reports what the system says; which byte sets follow from it is the
// program's rule.
#pragma once

#include <cstdint>

constexpr int CODE_PAGE_LEAD_PAIRS = 6;

struct code_page_info {
    int number;  // the code page in force; -1: one the system cannot name
    // Lead-byte ranges as pairs (first, last), when the system describes the
    // code page as double-byte; lead_pairs 0 otherwise.
    uint8_t lead_ranges[2 * CODE_PAGE_LEAD_PAIRS];
    int lead_pairs;
};

// Windows: the ANSI code page (GetACP) and, when GetCPInfo describes it as
// double-byte, its lead-byte ranges.
//
// POSIX has no ANSI code page: LSIFT_CODEPAGE when set and not empty, else
// 932, -1 when it is no decimal number; never any ranges. MS-DOS: 932.
code_page_info system_code_page();
