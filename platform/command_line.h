// Splitting a raw command line into arguments, for the platforms that hand
// the program one line (Windows, MS-DOS).
//
// The Windows C runtime's own argv reads two quotes in a row inside a quoted
// part differently from both editions, and knows nothing of the edition's
// lead bytes, so the programs split the line themselves. Plain code with no
// system dependency and no allocation, so the host tests cover it and the
// DOS build can use it.
#pragma once

#include <cstddef>
#include <cstdint>

struct split_rules {
    bool lead_byte[256];         // bytes that start a double-byte character (kept whole with the next byte)
    bool quote_pair_is_literal;  // inside a quoted part, "" is one literal quote that ends the part (Lsift3); false: the second quote opens a new quoted part (LSIFT1)
};

// Where the words go: their bytes, each word ending in a NUL, and a pointer
// to each word followed by nullptr. Room for strlen(command_line) + 2 bytes
// and strlen(command_line) / 2 + 3 pointers is always enough.
struct split_room {
    char *bytes;
    size_t bytes_cap;
    const char **words;
    size_t words_cap;
};

// Word 0 is the program name: up to the next quote when it starts with a
// quote, else up to a space or tab; no backslash rules. The other words
// follow the quote and backslash rules. A lead byte directly before the
// terminating NUL is kept as an ordinary byte. Returns the number of words,
// or -1 when the room is too small (nothing is written outside it).
int split_command_line(const char *command_line, const split_rules &rules, split_room room);
