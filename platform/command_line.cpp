#include "command_line.h"

namespace {

bool is_blank(uint8_t b) { return b == ' ' || b == '\t'; }

// The words written so far; a write that does not fit marks the split failed.
struct word_writer {
    split_room room;
    size_t used;
    size_t count;
    bool overflow;
};

void put(word_writer &w, char c)
{
    if (w.used == w.room.bytes_cap) {
        w.overflow = true;
        return;
    }
    w.room.bytes[w.used++] = c;
}

void start_word(word_writer &w)
{
    if (w.count + 1 >= w.room.words_cap) {  // the nullptr after the last word needs a place too
        w.overflow = true;
        return;
    }
    w.room.words[w.count++] = w.room.bytes + w.used;
}

// Copies the character at p (one byte, or a lead byte and the byte after it)
// and returns the position after it. A lead byte right before the NUL has no
// second byte: it is copied alone, so nothing past the end is read and no
// byte of the argument is lost.
const uint8_t *copy_char(const uint8_t *p, word_writer &w, const split_rules &rules)
{
    put(w, char(p[0]));
    if (rules.lead_byte[p[0]] && p[1] != 0) {
        put(w, char(p[1]));
        return p + 2;
    }
    return p + 1;
}

const uint8_t *split_program_name(const uint8_t *p, word_writer &w, const split_rules &rules)
{
    start_word(w);
    if (*p == '"') {
        ++p;
        while (*p != 0 && *p != '"')
            p = copy_char(p, w, rules);
        if (*p == '"')
            ++p;
    } else {
        while (*p != 0 && !is_blank(*p))
            p = copy_char(p, w, rules);
    }
    put(w, 0);
    return p;
}

// One argument, from its first byte (not a blank) to the blank or NUL that
// ends it; returns the position of that byte.
const uint8_t *split_argument(const uint8_t *p, word_writer &w, const split_rules &rules)
{
    start_word(w);
    bool in_quotes = false;
    while (*p != 0) {
        if (*p == '\\') {
            size_t run = 0;
            while (p[run] == '\\')
                ++run;
            if (p[run] != '"') {
                for (size_t i = 0; i < run; ++i)
                    put(w, '\\');
                p += run;
                continue;
            }
            for (size_t i = 0; i < run / 2; ++i)
                put(w, '\\');
            p += run;
            if (run % 2 == 1) {
                put(w, '"');
                ++p;
                continue;
            }
            // after an even run the quote at p opens or closes
        }
        if (*p == '"') {
            if (in_quotes && p[1] == '"' && rules.quote_pair_is_literal) {
                put(w, '"');
                in_quotes = false;
                p += 2;
            } else {
                in_quotes = !in_quotes;
                ++p;
            }
            continue;
        }
        if (is_blank(*p) && !in_quotes)
            break;
        p = copy_char(p, w, rules);
    }
    put(w, 0);
    return p;
}

} // namespace

int split_command_line(const char *command_line, const split_rules &rules, split_room room)
{
    word_writer w = {room, 0, 0, false};
    const uint8_t *p = reinterpret_cast<const uint8_t *>(command_line);
    p = split_program_name(p, w, rules);
    for (;;) {
        while (is_blank(*p))
            ++p;
        if (*p == 0 || w.overflow)
            break;
        p = split_argument(p, w, rules);
    }
    if (w.overflow || w.count >= room.words_cap)
        return -1;
    room.words[w.count] = nullptr;
    return int(w.count);
}
