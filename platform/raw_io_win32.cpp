#include "raw_io.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

// The C runtime's low-level I/O, always in binary mode: text mode is the
// program's own emulation, the same as on POSIX.

// A write costs far more than copying its bytes (under Wine a round trip to
// its server): the output buffer goes out whole, and only a span at least
// as large is written from where it lies.
const size_t SPAN_LENT_FROM = OUT_BLOCK;

int raw_open_for_reading(const char *path)
{
    int fd = _open(path, _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return -1;
    struct _stat st;
    if (_fstat(fd, &st) != 0 || (st.st_mode & _S_IFMT) == _S_IFDIR) {
        _close(fd);
        return -1;
    }
    return fd;
}

namespace {

// Facts of the disk file behind a descriptor; false when it is none (a
// console, a pipe) or the system cannot say.
bool disk_file_information(int fd, BY_HANDLE_FILE_INFORMATION &info)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return h != INVALID_HANDLE_VALUE && GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

bool raw_same_nonempty_file(int fd, int other_fd)
{
    BY_HANDLE_FILE_INFORMATION a, b;
    return disk_file_information(fd, a) && disk_file_information(other_fd, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow && (a.nFileSizeHigh != 0 || a.nFileSizeLow != 0);
}

bool raw_rewind(int fd)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return h != INVALID_HANDLE_VALUE && GetFileType(h) == FILE_TYPE_DISK && _lseeki64(fd, 0, SEEK_SET) == 0;
}

long raw_read(int fd, void *dst, size_t cap)
{
    // _read takes an unsigned int count; the callers' blocks are far smaller.
    int got = _read(fd, dst, unsigned(cap));
    return got < 0 ? -1 : long(got);
}

// The one write rule of both paths: a short write goes on from the byte
// where it stopped. The C runtime's writes wait on a full pipe and are not
// interrupted, so there is no EINTR or EAGAIN to retry; a write that moves
// nothing is a failure.
bool raw_write_all(int fd, const void *src, size_t n)
{
    const char *p = static_cast<const char *>(src);
    while (n > 0) {
        int put = _write(fd, p, unsigned(n));
        if (put <= 0)
            return false;
        p += put;
        n -= size_t(put);
    }
    return true;
}

void raw_close(int fd)
{
    _close(fd);
}

int raw_standard_output()
{
    _setmode(1, _O_BINARY);
    return 1;
}
