#include "command_line.h"

#include <cstddef>

namespace {

bool is_blank(uint8_t b) { return b == ' ' || b == '\t'; }

// Copies the character at p (one byte, or a lead byte and the byte after it)
// to word and returns the position after it. A lead byte right before the
// NUL has no second byte: it is copied alone, so nothing past the end is
// read and no byte of the argument is lost.
const uint8_t *copy_char(const uint8_t *p, std::string &word, const split_rules &rules)
{
    word.push_back(char(p[0]));
    if (rules.lead_byte[p[0]] && p[1] != 0) {
        word.push_back(char(p[1]));
        return p + 2;
    }
    return p + 1;
}

const uint8_t *split_program_name(const uint8_t *p, std::vector<std::string> &words, const split_rules &rules)
{
    std::string name;
    if (*p == '"') {
        ++p;
        while (*p != 0 && *p != '"')
            p = copy_char(p, name, rules);
        if (*p == '"')
            ++p;
    } else {
        while (*p != 0 && !is_blank(*p))
            p = copy_char(p, name, rules);
    }
    words.push_back(name);
    return p;
}

// One argument, from its first byte (not a blank) to the blank or NUL that
// ends it; returns the position of that byte.
const uint8_t *split_argument(const uint8_t *p, std::vector<std::string> &words, const split_rules &rules)
{
    std::string word;
    bool in_quotes = false;
    while (*p != 0) {
        if (*p == '\\') {
            size_t run = 0;
            while (p[run] == '\\')
                ++run;
            if (p[run] != '"') {
                word.append(run, '\\');
                p += run;
                continue;
            }
            word.append(run / 2, '\\');
            p += run;
            if (run % 2 == 1) {
                word.push_back('"');
                ++p;
                continue;
            }
            // after an even run the quote at p opens or closes
        }
        if (*p == '"') {
            if (in_quotes && p[1] == '"' && rules.quote_pair_is_literal) {
                word.push_back('"');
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
        p = copy_char(p, word, rules);
    }
    words.push_back(word);
    return p;
}

} // namespace

split_rules split_rules_for(const edition &ed, const byte_sets &sets)
{
    split_rules rules{};
    if (ed.command_line_leads == nullptr) {
        for (int b = 0; b < 256; ++b)
            rules.lead_byte[b] = is_lead_byte(sets, uint8_t(b));
    } else {
        for (int i = 0; i < ed.command_line_lead_pairs; ++i)
            for (int b = ed.command_line_leads[2 * i]; b <= ed.command_line_leads[2 * i + 1]; ++b)
                rules.lead_byte[b] = true;
    }
    rules.quote_pair_is_literal = ed.quote_pair_is_literal;
    return rules;
}

std::vector<std::string> split_command_line(const char *command_line, const split_rules &rules)
{
    std::vector<std::string> words;
    const uint8_t *p = reinterpret_cast<const uint8_t *>(command_line);
    p = split_program_name(p, words, rules);
    for (;;) {
        while (is_blank(*p))
            ++p;
        if (*p == 0)
            break;
        p = split_argument(p, words, rules);
    }
    return words;
}
