// What is fixed for the whole run; the entry (run.h) fills it.
#pragma once

#include "byte_sets.h"
#include "edition.h"
#include "verdict.h"

#include <cstdint>

struct run_settings {
    const edition *ed;         // the edition's constants
    const byte_sets *sets;     // the code page in force
    verdict_settings verdict;  // keyword, search kind, mode
    uint8_t delimiter;         // first byte of the delimiter argument, 0x00 when it is empty
    int32_t target_field;      // field searched; 0 or less: the whole line
    const char *file_name;     // as given, for messages
};
