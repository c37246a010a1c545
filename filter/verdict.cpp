#include "verdict.h"

#include "../text/byte_ops.h"

namespace {

bool find_bytewise(const uint8_t *keyword, size_t m, text_view text, kernel_choice k)
{
    if (m == 0)
        return true;
    return find_in_line(keyword, m, text.p, text.p + text.n, k) != nullptr;
}

// An empty keyword is found where a character starts: not in an empty text.
bool find_char_aware(const byte_sets &sets, const uint8_t *keyword, size_t m, text_view text, kernel_choice k)
{
    size_t n = text.n;
    if (m == 0)
        return n > 0;
    // The first byte is compared before the call: most characters differ there.
    for (size_t p = 0; p < n && m <= n - p; p += character_length(sets, text.p[p])) {
        if (text.p[p] == keyword[0] && bytes_equal(text.p + p, keyword, m, k))
            return true;
    }
    return false;
}

} // namespace

bool find_keyword(const verdict_settings &verdict, const byte_sets &sets, text_view text, kernel_choice k)
{
    if (verdict.kind == SEARCH_CHAR_AWARE)
        return find_char_aware(sets, verdict.keyword, verdict.keyword_len, text, k);
    return find_bytewise(verdict.keyword, verdict.keyword_len, text, k);
}
