// The plan of the keyword search over whole blocks (block_find.h in the
// text layer): which of the keyword's bytes its kernels test first.
#pragma once

#include "../text/block_find.h"

#include <cstddef>
#include <cstdint>

// Picks the three keyword bytes to look for first by their counts in a sample
// of the input. Any choice gives the same hits; a rare set gives fewer
// false candidates.
block_finder plan_finder(const uint8_t *keyword, size_t keyword_len, const uint8_t *sample,
                         size_t sample_len);
