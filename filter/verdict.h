// The line verdict: is the keyword in the searched text, and does the mode
// choose the line.
#pragma once

#include "byte_sets.h"
#include "../text/kernel_forms.h"
#include "../text/text_view.h"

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
};

// sets gives the lead bytes for the character-aware walk.
bool find_keyword(const verdict_settings &verdict, const byte_sets &sets, text_view text, kernel_choice k);

// A lead byte and the byte after it are one character, whatever that byte
// is; the character-aware search walks the text so from its start.
inline size_t character_length(const byte_sets &sets, uint8_t first) { return is_lead_byte(sets, first) ? 2 : 1; }

// Whether h starts a character of that walk from text_start: the plain
// form of on_character_boundary.
inline bool starts_character(const byte_sets &sets, const uint8_t *text_start, const uint8_t *h)
{
    const uint8_t *p = text_start;
    while (p < h)
        p += character_length(sets, *p);
    return p == h;
}

// starts_character for places asked in increasing order, with a fresh
// lead_stretch for each text. The lead bytes right before h pair up, so h
// starts a character when their count is even; the lead bytes found for the
// place before are kept, so that no byte is looked at twice.
struct lead_stretch {
    const uint8_t *checked_to;  // the place last asked; nullptr: none yet in this text
    const uint8_t *leads_start; // start of the lead bytes right before it
};

inline lead_stretch start_lead_stretch() { return {nullptr, nullptr}; }

inline bool on_character_boundary(const byte_sets &sets, lead_stretch &leads, const uint8_t *text_start, const uint8_t *h)
{
    const uint8_t *stop = leads.checked_to != nullptr ? leads.checked_to : text_start;
    const uint8_t *q = h;
    while (q > stop && is_lead_byte(sets, q[-1]))
        --q;
    if (q == stop && leads.checked_to != nullptr)
        q = leads.leads_start;
    leads = {h, q};
    return (h - q) % 2 == 0;
}

inline bool line_chosen(const verdict_settings &verdict, bool found)
{
    return (found && verdict.mode == MODE_CONTAINS) || (!found && verdict.mode == MODE_EXCLUDES);
}
