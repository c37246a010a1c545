#include "raw_io.h"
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
constexpr uint16_t DOS_SEEK = 0x4200;         // AL: from the start, the current position, the end
constexpr uint16_t DOS_DEVICE_INFO = 0x4400;  // DX: bit 7 set for a device, else the drive in bits 0-5
constexpr uint16_t DEVICE_INFO_DEVICE = 0x80;
constexpr uint16_t DEVICE_INFO_DRIVE = 0x3F;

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

namespace {

// The position after a seek from the start (0), the current position (1)
// or the end (2); -1 when DOS refuses.
long seek(int fd, uint8_t origin, uint32_t offset)
{
    dos_registers r = {uint16_t(DOS_SEEK | origin), uint16_t(fd), uint16_t(offset >> 16), uint16_t(offset)};
    if (!dos_int21(r))
        return -1;
    return long(uint32_t(r.dx) << 16 | r.ax);
}

// The drive (0 is A:) of the disk file behind a handle; -1 for a device.
int disk_drive(int fd)
{
    dos_registers r = {DOS_DEVICE_INFO, uint16_t(fd), 0, 0};
    if (!dos_int21(r) || (r.dx & DEVICE_INFO_DEVICE) != 0)
        return -1;
    return r.dx & DEVICE_INFO_DRIVE;
}

// A write of no bytes ends the file at the handle's position.
bool end_file_here(int fd)
{
    uint16_t ax = DOS_WRITE;
    return dos_call(ax, uint16_t(fd), 0, 0);
}

} // namespace

// DOS keeps nothing that names the file behind a handle. Two handles on one
// file are disk files on one drive that see one size, and a byte added
// through other_fd (the output) then shows in the size fd sees; the byte is
// taken off again at once. fd is left at its start, other_fd where it was.
bool raw_same_nonempty_file(int fd, int other_fd)
{
    int drive = disk_drive(fd);
    if (drive < 0 || drive != disk_drive(other_fd))
        return false;
    long size = seek(fd, 2, 0);
    long out_at = seek(other_fd, 1, 0);
    long out_size = seek(other_fd, 2, 0);
    bool same = false;
    if (size > 0 && out_at >= 0 && out_size == size) {
        const uint8_t probe = 0;
        if (raw_write_all(other_fd, &probe, 1)) {
            seek(other_fd, 1, 0);  // DOSBox hands a write to the file at the writer's next seek
            same = seek(fd, 2, 0) == size + 1;
            seek(other_fd, 0, uint32_t(out_size));
            same |= !end_file_here(other_fd);  // the byte stays: nothing more goes there
        }
    }
    seek(fd, 0, 0);
    if (out_at >= 0)
        seek(other_fd, 0, uint32_t(out_at));
    return same;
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

void raw_close(int fd)
{
    uint16_t ax = DOS_CLOSE;
    dos_call(ax, uint16_t(fd), 0, 0);
}

int raw_standard_output()
{
    return 1;
}
