#include "raw_io.h"

namespace {

// The run's memory, the largest part of the one segment: room for the DOS
// edition's unfinished line of 10000 bytes, a read of READ_BLOCK_SIZE and
// the line that runs on into it (the line buffer's), and the list of a
// read's keyword places (the read loop's, one in 256 bytes of READ_MOST),
// 31000 bytes in all. Lent in order and given back in the reverse order; a
// request past its end is refused.
alignas(4) uint8_t read_area[30 * 1024 + 320];
size_t read_area_used;

} // namespace

void *raw_buffer_get(size_t bytes)
{
    const size_t rounded = (bytes + 3) / 4 * 4;  // the next lend stays aligned
    if (rounded < bytes || rounded > sizeof read_area - read_area_used)
        return nullptr;
    void *p = read_area + read_area_used;
    read_area_used += rounded;
    return p;
}

void raw_buffer_release(void *p)
{
    if (p != nullptr)
        read_area_used = size_t(static_cast<uint8_t *>(p) - read_area);
}
