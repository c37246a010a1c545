/*
 * Implements the raw descriptor calls on POSIX and hides the system's partial results from
 * callers. Calls that a signal interrupts are made again, except close, and both writes go on
 * after a short write from the byte it reached. Nothing is remembered between calls.
 */
#include "text_stream.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Waits without a timeout. An error or hang-up reported without POLLOUT gives false, which ends
// the caller's write instead of letting it spin.
bool wait_until_writable(int fd)
{
    pollfd p = {fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (p.revents & POLLOUT) != 0;
}

} // namespace

int raw_open_for_reading(const char *path)
{
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st;
    // A directory opens for reading without an error, so it has to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long raw_read(int fd, void *dst, size_t cap)
{
    for (;;) {
        ssize_t got = ::read(fd, dst, cap);
        // A count below cap is passed on as it is; only 0 means the end.
        if (got >= 0)
            return long(got);
        if (errno != EINTR)
            return -1;
    }
}

bool raw_write_all(int fd, const void *src, size_t n)
{
    const char *p = static_cast<const char *>(src);
    while (n > 0) {
        ssize_t put = ::write(fd, p, n);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            // Standard output may be a pipe another process made
            // non-blocking: a full pipe is not a failed write, so wait.
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait_until_writable(fd))
                continue;
            return false;
        }
        p += put;
        n -= size_t(put);
    }
    return true;
}

bool raw_write_pieces(int fd, const out_piece *pieces, size_t count)
{
    struct iovec iov[OUT_PIECES];
    size_t n = 0;
    for (size_t i = 0; i < count && n < OUT_PIECES; ++i) {
        // Empty pieces are left out, so a writev that returns 0 has made no progress.
        if (pieces[i].n > 0)
            iov[n++] = {const_cast<uint8_t *>(pieces[i].p), pieces[i].n};
    }
    size_t first = 0;
    while (first < n) {
        ssize_t put = ::writev(fd, iov + first, int(n - first));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // With pieces of 5 and 10 bytes and put 8, the first is done, left is 3, and the second
        // goes on at its byte 3 with 7 to write.
        size_t left = size_t(put);
        while (first < n && left >= iov[first].iov_len)
            left -= iov[first++].iov_len;
        if (left > 0) {  // a short write ended inside this piece
            iov[first].iov_base = static_cast<char *>(iov[first].iov_base) + left;
            iov[first].iov_len -= left;
        }
    }
    return true;
}

void raw_close(int fd)
{
    ::close(fd);
}

int raw_standard_output()
{
    return 1;
}
