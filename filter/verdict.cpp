#include "verdict.h"

#include "../text/byte_ops.h"

namespace {

bool find_bytewise(const uint8_t *keyword, size_t m, text_view text, kernel_choice k)
{
    if (m == 0)
        return true;
    return find_bytes(keyword, m, text.p, text.p + text.n, k) != nullptr;
}

// Candidates walk by characters from the start of the text: a lead byte
// and the byte after it are one character, whatever that byte is. The walk
// ends at the end of the text, so an empty keyword is not found in an empty
// text.
bool find_char_aware(const byte_sets &sets, const uint8_t *keyword, size_t m, text_view text, kernel_choice k)
{
    size_t n = text.n;
    if (m == 0)
        return n > 0;
    // The first byte is compared before the call: most characters differ there.
    for (size_t p = 0; p < n && m <= n - p; p += is_lead_byte(sets, text.p[p]) ? 2 : 1) {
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
