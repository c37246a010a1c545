// The line verdict: is the keyword in the searched text, and does the mode
// choose the line.
#pragma once

#include "byte_sets.h"
#include "fields.h"

#include <cstddef>
#include <cstdint>

enum search_kind {
    SEARCH_BYTEWISE,    // the keyword's bytes anywhere in the text
    SEARCH_CHAR_AWARE,  // only where a character starts
};

enum filter_mode {
    MODE_CONTAINS,  // the argument is exactly "C"
    MODE_EXCLUDES,  // the argument is exactly "E"
    MODE_NEITHER,   // anything else: no line is chosen
};

struct verdict_settings {
    const uint8_t *keyword;  // searched bytes
    size_t keyword_len;
    search_kind kind;
    filter_mode mode;
    const byte_sets *sets;   // lead bytes for the character-aware walk
};

bool find_keyword(const verdict_settings &verdict, text_view text);

inline bool line_chosen(const verdict_settings &verdict, bool found)
{
    return (found && verdict.mode == MODE_CONTAINS) || (!found && verdict.mode == MODE_EXCLUDES);
}
