#include "verdict.h"

#include "../text/byte_ops.h"

namespace {

bool find_bytewise(const uint8_t *keyword, size_t m, text_view text)
{
    if (m == 0)
        return true;
    if (m > text.n)
        return false;
    const uint8_t *p = text.p;
    const uint8_t *last = text.p + (text.n - m);
    // A field, or a line the block search did not take: short, so the plain
    // level where the C library does not serve.
    while ((p = find_byte(p, last + 1, keyword[0], SIMD_PLAIN)) != nullptr) {
        if (bytes_equal(p, keyword, m))
            return true;
        ++p;
    }
    return false;
}

// Candidates walk by characters from the start of the text: a lead byte
// and the byte after it are one character, whatever that byte is. The walk
// ends at the end of the text, so an empty keyword is not found in an empty
// text.
bool find_char_aware(const byte_sets &sets, const uint8_t *keyword, size_t m, text_view text)
{
    size_t n = text.n;
    if (m == 0)
        return n > 0;
    // The first byte is compared before the call: most characters differ there.
    for (size_t p = 0; p < n && m <= n - p; p += is_lead_byte(sets, text.p[p]) ? 2 : 1) {
        if (text.p[p] == keyword[0] && bytes_equal(text.p + p, keyword, m))
            return true;
    }
    return false;
}

} // namespace

bool find_keyword(const verdict_settings &verdict, const byte_sets &sets, text_view text)
{
    if (verdict.kind == SEARCH_CHAR_AWARE)
        return find_char_aware(sets, verdict.keyword, verdict.keyword_len, text);
    return find_bytewise(verdict.keyword, verdict.keyword_len, text);
}
