/*
 * Grows test input from a short text, to an exact size or in whole lines.
 */
#include "long_line.h"

std::string one_long_line(const std::string &pattern, size_t n)
{
    std::string line = pattern.empty() ? std::string("q") : pattern;
    // Done before the doubling, so only one pattern is scanned.
    for (char &c : line)
        if (c == '\n' || c == '\x1a')
            c = 'q';
    while (line.size() < n)
        line += line;  // doubling: a few appends, not one per pattern
    line.resize(n);
    return line;
}

std::string fixed_width_lines(size_t width, const std::string &end, size_t n)
{
    if (width < end.size())
        return "";
    const std::string line = std::string(width - end.size(), 'a') + end;
    std::string lines;
    // Adds whole lines only: width 10 and n 25 give 30 bytes.
    while (lines.size() < n)
        lines += line;
    return lines;
}
