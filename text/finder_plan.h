// The plan of the block search (block_find.h): which keyword bytes its
// kernels compare first, and whether the reads' scans list its places.
#pragma once

#include "block_find.h"
#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

// Picks the keyword bytes to compare first by their counts in a sample of
// the input. Any choice gives the same hits; rare bytes give fewer false
// candidates.
block_finder plan_finder(const uint8_t *keyword, size_t keyword_len, const uint8_t *sample, size_t sample_len);

// Whether the scans of the reads are to list the places of search, for
// scans that look for LFs without CR (bare) and count the lines
// (count_lines) or not.
bool scan_lists_places(const block_finder &search, kernel_choice k, bool bare, bool count_lines);
