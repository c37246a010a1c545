#include "finder_plan.h"

#include "text_scan.h"

#include <cstring>

namespace {

// Enough to rank the bytes; on a file of a few MiB, counting all of the
// first block would cost as much as searching the file.
constexpr size_t SAMPLE_MAX = 64 * 1024;

} // namespace

block_finder plan_finder(const uint8_t *keyword, size_t keyword_len, const uint8_t *sample, size_t sample_len)
{
    if (sample_len > SAMPLE_MAX)
        sample_len = SAMPLE_MAX;
    uint32_t seen[256] = {};
    for (size_t i = 0; i < sample_len; ++i)
        ++seen[sample[i]];
    block_finder s = {keyword, keyword_len, 0, 0, 0, false, false};
    for (size_t i = 1; i < keyword_len; ++i)
        if (seen[keyword[i]] < seen[keyword[s.rare_at]])
            s.rare_at = i;
    // The second byte: the rarest of the others; among equals the farthest
    // from the first, whose bytes are the least likely to go together.
    bool chosen = false;
    for (size_t i = 0; i < keyword_len; ++i) {
        if (i == s.rare_at)
            continue;
        size_t distance = i > s.rare_at ? i - s.rare_at : s.rare_at - i;
        size_t best = s.other_at > s.rare_at ? s.other_at - s.rare_at : s.rare_at - s.other_at;
        uint32_t count = seen[keyword[i]], best_count = seen[keyword[s.other_at]];
        if (!chosen || count < best_count || (count == best_count && distance > best)) {
            s.other_at = i;
            chosen = true;
        }
    }
    if (!chosen)
        s.other_at = s.rare_at;
    // Tested only when the pair comes more than about once in a thousand
    // bytes (digit keywords in digit-heavy data); otherwise it costs more
    // than the few candidates it saves.
    s.third_at = s.other_at;
    chosen = false;
    for (size_t i = 0; i < keyword_len; ++i) {
        if (i == s.rare_at || i == s.other_at)
            continue;
        if (!chosen || seen[keyword[i]] < seen[keyword[s.third_at]]) {
            s.third_at = i;
            chosen = true;
        }
    }
    // The byte search (find_byte) outruns the pair test when a candidate
    // comes less than about once in a thousand bytes.
    s.rare_alone = uint64_t(seen[keyword[s.rare_at]]) * 1024 <= sample_len;
    if (keyword_len >= 3 && !s.rare_alone) {
        size_t pairs = 0;
        for (size_t k = 0; k + keyword_len <= sample_len; ++k)
            pairs += sample[k + s.rare_at] == keyword[s.rare_at] && sample[k + s.other_at] == keyword[s.other_at];
        s.third_too = pairs * 1024 > sample_len;
    }
    return s;
}

bool scan_lists_places(const block_finder &search, kernel_choice k, bool bare, bool count_lines)
{
    // Listed only by a form's own pass that counts no lines: elsewhere its
    // byte search outruns what the listing adds to the scan.
    if (search.keyword_len <= 1)
        return false;
    return !search.rare_alone || (has_listing_pass(k, bare) && !count_lines);
}
