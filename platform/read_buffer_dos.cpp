#include "raw_io.h"

namespace {

// The line buffer's memory, the largest part of the one segment: room for
// the DOS edition's unfinished line of 10000 bytes, a read of
// READ_BLOCK_SIZE and the line that runs on into it, and the list of a
// read's keyword places, 28329 bytes in all. A larger request is refused.
alignas(2) uint8_t read_area[28 * 1024];
bool read_area_lent;

} // namespace

void *raw_buffer_get(size_t bytes)
{
    if (read_area_lent || bytes > sizeof read_area)
        return nullptr;
    read_area_lent = true;
    return read_area;
}

void raw_buffer_release(void *)
{
    read_area_lent = false;
}
