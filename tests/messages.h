// The programs' messages as they reach standard output (Shift-JIS, CR LF),
// written here once and apart from the programs' own texts, so that a change
// to a message on either side fails the tests. The in-memory tests, the
// plain model and the tests of the built programs (end to end, failures,
// wine, DOS) all take them from here.
#pragma once

#include <cstddef>
#include <string>

// "<file> が見つかりません｡": the file cannot be opened.
inline std::string not_found_message(const std::string &file)
{
    return file + " \x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\xa1\r\n";
}

// "<file> を読み込めません｡": a read failed after the open, or no memory to
// read into.
inline std::string unreadable_message(const std::string &file)
{
    return file + " \x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\xa1\r\n";
}

// "<file> の <line> 行目が <limit> バイトを超えています｡": a line over the
// limit.
inline std::string too_long_message(const std::string &file, unsigned long long line, size_t limit)
{
    return file + " \x82\xcc " + std::to_string(line) + " \x8ds\x96\xda\x82\xaa " + std::to_string(limit) +
           " \x83o\x83" "C\x83g\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7\xa1\r\n";
}
