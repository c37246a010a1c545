#include "long_line.h"

std::string one_long_line(const std::string &pattern, size_t n)
{
    std::string line = pattern.empty() ? std::string("q") : pattern;
    for (char &c : line)
        if (c == '\n' || c == '\x1a')
            c = 'q';
    while (line.size() < n)
        line += line;  // doubling: a few appends, not one per pattern
    line.resize(n);
    return line;
}
