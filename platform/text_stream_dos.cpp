#include "text_stream.h"
#include "dos.h"

// Handle I/O on a DOS file has no text mode: DOS hands over the bytes
// unchanged, and the emulation in text_stream.cpp is the only conversion.

// The whole program, its buffers and its stack share one 64 KiB segment.
const size_t READ_BLOCK_SIZE = 8 * 1024;
const size_t READ_ALIGNMENT = 2;

namespace {

// Function numbers of int 21h.
constexpr uint16_t DOS_OPEN_FOR_READING = 0x3D00;
constexpr uint16_t DOS_CLOSE = 0x3E00;
constexpr uint16_t DOS_READ = 0x3F00;
constexpr uint16_t DOS_WRITE = 0x4000;

// One read or write moves at most this much (CX is 16 bits wide).
constexpr size_t TRANSFER_MAX = 0x8000;

} // namespace

// DOS refuses to open a directory (access denied) or a missing file.
int raw_open_for_reading(const char *path)
{
    uint16_t ax = DOS_OPEN_FOR_READING;
    if (!dos_call(ax, 0, 0, near_offset(path)))
        return -1;
    return ax;
}

long raw_read(int fd, void *dst, size_t cap)
{
    uint16_t ax = DOS_READ;
    uint16_t n = uint16_t(cap < TRANSFER_MAX ? cap : TRANSFER_MAX);
    if (!dos_call(ax, uint16_t(fd), n, near_offset(dst)))
        return -1;
    return ax;
}

// DOS writes fewer bytes than asked only when the disk is full: that is a
// failed write.
bool raw_write_all(int fd, const void *src, size_t n)
{
    const uint8_t *p = static_cast<const uint8_t *>(src);
    while (n > 0) {
        uint16_t ask = uint16_t(n < TRANSFER_MAX ? n : TRANSFER_MAX);
        uint16_t ax = DOS_WRITE;
        if (!dos_call(ax, uint16_t(fd), ask, near_offset(p)) || ax != ask)
            return false;
        p += ask;
        n -= ask;
    }
    return true;
}

bool raw_write_pieces(int fd, const out_piece *pieces, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (!raw_write_all(fd, pieces[i].p, pieces[i].n))
            return false;
    }
    return true;
}

void raw_close(int fd)
{
    uint16_t ax = DOS_CLOSE;
    dos_call(ax, uint16_t(fd), 0, 0);
}

int raw_standard_output()
{
    return 1;
}
