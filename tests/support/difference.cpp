/*
 * Finds the first mismatch of two strings and describes it with a hex window of each.
 */
#include "difference.h"

#include "tests/bytes.h"

#include <algorithm>

namespace {

std::string hex_window(const std::string &s, size_t from, size_t to)
{
    return (from > 0 ? "... " : "") + hex(s.substr(from, to - from)) + (to < s.size() ? "..." : "");
}

} // namespace

std::string first_difference(const std::string &want, const std::string &got)
{
    size_t at = 0;
    // When one string is a prefix of the other, at stops at the shorter length.
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    if (at == want.size() && at == got.size())
        return "";
    // Up to 16 bytes before the mismatch and 16 from it on: at 20 shows offsets 4 to 35.
    const size_t from = at < 16 ? 0 : at - 16;
    return "first difference at offset " + std::to_string(at) + " of " + std::to_string(want.size()) +
           " wanted, " + std::to_string(got.size()) + " got\n  want: " +
           hex_window(want, from, std::min(want.size(), at + 16)) +
           "\n  got:  " + hex_window(got, from, std::min(got.size(), at + 16));
}
