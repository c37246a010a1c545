// The read buffer of the platforms with virtual memory (POSIX, Windows).
#include "raw_io.h"

#include <cstdlib>

// The kernel copies to a page-aligned place far faster than to an unaligned
// one. Reads of 256 KiB were as fast as of 512 KiB and faster than of 1 MiB
// on Linux and under Wine (bench/README.md): a read the size of the CPU's
// second-level cache pushes out of it the bytes the scans look at next.
const size_t READ_BLOCK_SIZE = 256 * 1024;
const size_t READ_ALIGNMENT = 4096;
// Reads of one size, whole pages.
const size_t READ_MOST = READ_BLOCK_SIZE;

// malloc, not new: the pages stay untouched until a read fills them, and a
// refusal is reported, never thrown.
void *raw_buffer_get(size_t bytes)
{
    return std::malloc(bytes);
}

void raw_buffer_release(void *p)
{
    std::free(p);
}
