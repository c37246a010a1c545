// The programs' messages as they reach standard output (Shift-JIS, CR LF),
// built from the program's own message texts, for the tests that run the
// built programs.
#pragma once

#include "filter/messages.h"

#include <string>

// Every LF of a text as CR LF, as standard output writes it.
inline std::string as_written(const char *text)
{
    std::string s;
    for (; *text != 0; ++text) {
        if (*text == '\n')
            s += '\r';
        s += *text;
    }
    return s;
}

// "<file> が見つかりません｡"
inline std::string not_found_message(const std::string &file)
{
    return file + as_written(MSG_NOT_FOUND);
}

// "<file> を読み込めません｡"
inline std::string unreadable_message(const std::string &file)
{
    return file + as_written(MSG_UNREADABLE);
}

// "<file> の <line> 行目が <limit> バイトを超えています｡"
inline std::string too_long_message(const std::string &file, unsigned long long line, size_t limit)
{
    return file + MSG_LONG_AT + std::to_string(line) + MSG_LONG_LINE + std::to_string(limit) +
           as_written(MSG_LONG_BYTES);
}
