// Bit scans of 64-bit masks, for the kernels that walk from one set bit to
// the next.
#pragma once

#include <cstdint>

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
