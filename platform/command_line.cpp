#include "platform/command_line.h"

#include <cstddef>

namespace {

bool is_blank(unsigned char b) { return b == ' ' || b == '\t'; }

// Copies the character at p (one byte, or a lead byte and its trail byte)
// to word and returns the position after it.  A lead byte right before the
// NUL has no trail byte: it is copied alone so that nothing past the end
// is read and no byte of the argument is lost.
const unsigned char *copy_char(const unsigned char *p, std::string &word, const split_rules &rules) {
    word.push_back(char(p[0]));
    if (rules.lead_byte[p[0]] && p[1] != '\0') {
        word.push_back(char(p[1]));
        return p + 2;
    }
    return p + 1;
}

const unsigned char *split_program_name(const unsigned char *p, std::vector<std::string> &words,
                                        const split_rules &rules) {
    std::string name;
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') p = copy_char(p, name, rules);
        if (*p == '"') ++p;
    } else {
        while (*p != '\0' && !is_blank(*p)) p = copy_char(p, name, rules);
    }
    words.push_back(name);
    return p;
}

// Reads one argument starting at a non-blank byte; returns the position
// after it.
const unsigned char *split_argument(const unsigned char *p, std::vector<std::string> &words,
                                    const split_rules &rules) {
    std::string word;
    bool in_quotes = false;
    while (*p != '\0') {
        if (*p == '\\') {
            size_t run = 0;
            while (p[run] == '\\') ++run;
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
            // an even run: the quote at p acts as a quote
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
        if (is_blank(*p) && !in_quotes) break;
        p = copy_char(p, word, rules);
    }
    words.push_back(word);
    return p;
}

}  // namespace

std::vector<std::string> split_command_line(const char *command_line, const split_rules &rules) {
    std::vector<std::string> words;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(command_line);
    p = split_program_name(p, words, rules);
    for (;;) {
        while (is_blank(*p)) ++p;
        if (*p == '\0') break;
        p = split_argument(p, words, rules);
    }
    return words;
}
