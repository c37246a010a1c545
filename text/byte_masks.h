// Kernels that tell where bytes of a kind are in a short stretch, as bit
// masks, for the walks that go from one such byte to the next without a call
// per byte found. Plain and vector forms; every form gives the same answers.
#pragma once

#include "kernel_forms.h"

#include <cstddef>
#include <cstdint>

struct byte_masks {
    uint64_t equal;     // bit i: p[i] == the byte asked for
    uint64_t at_least;  // bit i: p[i] >= the bound asked for
};

// The masks of p[0, min(n, 64)); bits from n on are 0. Reads no byte at or
// after p[n].
byte_masks masks_of_64(const uint8_t *p, size_t n, uint8_t equal_to, uint8_t at_least, kernel_choice k);

// Offset of the last byte of p[0, n) that is >= at_least; n when there is
// none.
size_t last_at_least(const uint8_t *p, size_t n, uint8_t at_least, kernel_choice k);
