// The code page of the Windows edition, asked of the system at start-up.
#pragma once

#include "../filter/byte_sets.h"

// Windows: the ANSI code page (GetACP). 932, 936, 949, 950 and 1361 have
// built-in tables; another code page that GetCPInfo describes as double-byte
// takes its lead-byte ranges from there; any other is single-byte.
//
// POSIX has no ANSI code page: LSIFT_CODEPAGE when set and not empty, else
// 932. A value that is not a decimal number, or a number without a table, is
// a code page the system cannot describe: single-byte sets.
void fill_system_byte_sets(byte_sets &sets);

// POSIX: the rule above for one value of LSIFT_CODEPAGE (nullptr when unset).
int code_page_from_setting(const char *value);
