#pragma once

#include "block_find.h"
#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

// By the bytes' counts in a sample: any choice gives the same hits, rare
// bytes fewer false candidates.
block_finder plan_finder(const uint8_t *keyword, size_t keyword_len, const uint8_t *sample, size_t sample_len);

bool scan_lists_places(const block_finder &search, kernel_choice k, bool bare, bool count_lines);
