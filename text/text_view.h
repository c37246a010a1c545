// A line or a part of one: bytes in the read block, not copied.
#pragma once

#include <cstddef>
#include <cstdint>

struct text_view {
    const uint8_t *p;  // first byte
    size_t n;          // length in bytes
};
