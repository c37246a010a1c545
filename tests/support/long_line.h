// Lines around the line-length limits without a file that size on disk,
// and lines of one width.
#pragma once

#include <cstddef>
#include <string>

// n bytes of pattern repeated, every line feed and 0x1A in them made a 'q',
// so that they are one line and the input goes on past them.
std::string one_long_line(const std::string &pattern, size_t n);

// Lines of width bytes each, their end ("\n" or "\r\n") included, for at
// least n bytes: the LFs lie width bytes apart. Empty when the end does not
// fit in the width.
std::string fixed_width_lines(size_t width, const std::string &end, size_t n);
