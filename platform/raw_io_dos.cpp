#include "raw_io.h"
#include "dos.h"

#include <cstddef>

// Handle I/O on a DOS file has no text mode: DOS hands over the bytes
// unchanged, and the emulation in text_stream.cpp is the only conversion.

// The whole program, its buffers and its stack share one 64 KiB segment.
// Each read is one int 21h call, which costs an emulator such as DOSBox
// about as much as processing 12 KB: the reads are as large as the segment
// leaves room for. The room kept for a line of the limit carried over is
// mostly free (lines are short), so a read takes it too: about 30 KB.
const size_t READ_BLOCK_SIZE = 20 * 1024;
const size_t READ_ALIGNMENT = 2;
const size_t READ_MOST = 0x8000;
// As on POSIX: not measured against the cost of an int 21h call per piece.
const size_t SPAN_LENT_FROM = 512;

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
constexpr uint16_t DOS_SET_TRANSFER_AREA = 0x1A00;
constexpr uint16_t DOS_FIND_FIRST = 0x4E00;  // CX: the attributes found beside a plain file's
constexpr uint16_t FIND_HIDDEN_AND_SYSTEM = 0x06;
constexpr uint16_t DOS_COMMIT = 0x6800;       // DOS 3.3 and later

// One read or write moves at most this much (CX is 16 bits wide).
constexpr size_t TRANSFER_MAX = 0x8000;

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

// Writes what DOS holds of the handle's file (its size, its first cluster)
// into the file's directory entry.
void commit(int fd)
{
    uint16_t ax = DOS_COMMIT;
    dos_call(ax, uint16_t(fd), 0, 0);
}

// What find-first writes for the file it found.
struct found_file {
    uint8_t search_state[21];
    uint8_t attribute;
    uint16_t time, date;
    uint16_t size_low, size_high;
    char name[13];
};
static_assert(offsetof(found_file, size_low) == 26 && offsetof(found_file, name) == 30, "the layout DOS writes");
found_file found;

// The size that the directory entry of path holds; -1 when there is none.
long listed_size(const char *path)
{
    uint16_t ax = DOS_SET_TRANSFER_AREA;
    dos_call(ax, 0, 0, near_offset(&found));
    ax = DOS_FIND_FIRST;
    if (!dos_call(ax, 0, FIND_HIDDEN_AND_SYSTEM, near_offset(path)))
        return -1;
    return long(uint32_t(found.size_high) << 16 | found.size_low);
}

// The input's handle and the name it was opened by, for the same-file check.
int opened_fd = -1;
const char *opened_path = nullptr;

} // namespace

// DOS refuses to open a directory (access denied) or a missing file.
//
// A DOS kernel keeps the size and the first cluster of an open file in each
// handle, writes them to the directory entry only at commit or close, and a
// new handle takes them from there. After the shell's > the file is empty
// only in the shell's handle, which is standard output: an input opened
// then would see the old size and read the old clusters, freed already. So
// standard output is committed first.
int raw_open_for_reading(const char *path)
{
    if (disk_drive(1) >= 0)
        commit(1);
    uint16_t ax = DOS_OPEN_FOR_READING;
    if (!dos_call(ax, 0, 0, near_offset(path)))
        return -1;
    opened_fd = ax;
    opened_path = path;
    return ax;
}

// DOS keeps nothing that names the file behind a handle, and two handles on
// one file need not see each other's size (a DOS kernel keeps one in each).
// The file's directory entry shows it: a byte written through other_fd (the
// output), once its handle has moved (DOSBox then writes the byte to its
// host file) and been committed (a DOS kernel then writes the entry), makes
// the size listed for the input's name grow by one when the two are one
// file, and leaves it as it was when they are not. The byte is taken off
// again at once. fd is left at its start, other_fd where it was.
bool raw_same_nonempty_file(int fd, int other_fd)
{
    int drive = disk_drive(fd);
    if (fd != opened_fd || drive < 0 || drive != disk_drive(other_fd))
        return false;
    long size = seek(fd, 2, 0);
    long out_at = seek(other_fd, 1, 0);
    long out_size = seek(other_fd, 2, 0);
    bool same = false;
    if (size > 0 && out_at >= 0 && out_size == size && listed_size(opened_path) == size) {
        const uint8_t probe = 0;
        if (raw_write_all(other_fd, &probe, 1)) {
            seek(other_fd, 1, 0);
            commit(other_fd);
            same = listed_size(opened_path) == size + 1;
            seek(other_fd, 0, uint32_t(out_size));
            same |= !end_file_here(other_fd);  // the byte stays: nothing more goes there
            commit(other_fd);
        }
    }
    seek(fd, 0, 0);
    if (out_at >= 0)
        seek(other_fd, 0, uint32_t(out_at));
    return same;
}

// A device (CON, AUX) reads on: only a disk file is read again.
bool raw_rewind(int fd)
{
    return disk_drive(fd) >= 0 && seek(fd, 0, 0) == 0;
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
