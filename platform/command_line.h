// Splitting a Windows command line into arguments.
//
// The C runtime's own argv reads two quotes in a row inside a quoted part
// differently from both editions, and knows nothing of the edition's lead
// bytes, so the Windows programs split GetCommandLineA() themselves. Plain
// code with no Win32 dependency, so the host tests cover it.
#pragma once

#include "../filter/byte_sets.h"
#include "../filter/edition.h"

#include <string>
#include <vector>

struct split_rules {
    bool lead_byte[256];         // bytes that start a double-byte character (kept whole with the next byte)
    bool quote_pair_is_literal;  // inside a quoted part, "" is one literal quote that ends the part (Lsift3); false: the second quote opens a new quoted part (LSIFT1)
};

// The edition's rules: its own lead bytes, or those of the code page in force.
split_rules split_rules_for(const edition &ed, const byte_sets &sets);

// Word 0 is the program name: up to the next quote when it starts with a
// quote, else up to a space or tab; no backslash rules. The other words
// follow the quote and backslash rules. A lead byte directly before the
// terminating NUL is kept as an ordinary byte.
std::vector<std::string> split_command_line(const char *command_line, const split_rules &rules);
