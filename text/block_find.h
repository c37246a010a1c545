// The keyword search over a whole block, which lets the block path skip the
// lines that hold no hit.
#pragma once

#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

struct block_finder {
    const uint8_t *keyword;  // at least one byte
    size_t keyword_len;
    size_t rare_at;          // offset of the keyword byte that is rarest in the sample
    size_t other_at;         // a second offset, the next rarest (rare_at when the keyword has one byte)
    size_t third_at;         // a third offset, the rarest of the rest (other_at when there is none)
    bool third_too;          // the vector forms test third_at as well: the pair alone is common
    bool rare_alone;         // the rarest byte is rare enough to look for it alone, with find_byte
};

// The first place whose keyword lies whole before to; nullptr when none.
const uint8_t *find_in_block(const block_finder &search, const uint8_t *from, const uint8_t *to, kernel_choice k);
