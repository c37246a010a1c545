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

// The lowest and the highest set bit of a mask that is not 0, scanned in
// its two halves: the form a 32-bit target takes, which has no 64-bit bit
// scan, and for the lowest bit the compiler would call its library
// (__builtin_ctzll): there the halves are scanned, for both alike. Built on
// every target, so that the host's tests check it against the builtins.
inline int lowest_bit_by_halves(uint64_t mask)
{
    const uint32_t low = uint32_t(mask);
    return low != 0 ? __builtin_ctz(low) : 32 + __builtin_ctz(uint32_t(mask >> 32));
}

inline int highest_bit_by_halves(uint64_t mask)
{
    const uint32_t high = uint32_t(mask >> 32);
    return high != 0 ? 63 - __builtin_clz(high) : 31 - __builtin_clz(uint32_t(mask));
}

constexpr bool BIT_SCANS_BY_HALVES = UINTPTR_MAX == 0xFFFFFFFFu;

inline int lowest_bit(uint64_t mask)
{
    if constexpr (BIT_SCANS_BY_HALVES)
        return lowest_bit_by_halves(mask);
    else
        return __builtin_ctzll(mask);
}

inline int highest_bit(uint64_t mask)
{
    if constexpr (BIT_SCANS_BY_HALVES)
        return highest_bit_by_halves(mask);
    else
        return 63 - __builtin_clzll(mask);
}
