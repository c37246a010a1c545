// Bit masks of bytes of a kind, so that a walk goes from one such byte to
// the next without a call per byte found.
#pragma once

#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

struct byte_masks {
    uint64_t equal;     // bit i: p[i] == the byte asked for
    uint64_t at_least;  // bit i: p[i] >= the bound asked for
};

// Bits from n on are 0. Reads no byte at or after p[n].
byte_masks masks_of_64(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least, kernel_choice k);

// n when there is none.
size_t last_at_least(const uint8_t *p, size_t n, uint8_t at_least, kernel_choice k);
