// Lines around the line-length limits without a file that size on disk.
#pragma once

#include <cstddef>
#include <string>

// n bytes of pattern repeated, every line feed and 0x1A in them made a 'q',
// so that they are one line and the input goes on past them.
std::string one_long_line(const std::string &pattern, size_t n);
