#include "raw_io.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

// A piece of a writev costs less than copying a few hundred bytes.
const size_t SPAN_LENT_FROM = 512;

namespace {

bool wait_until_writable(int fd)
{
    pollfd p = {fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (p.revents & POLLOUT) != 0;
}

// Writes all of iov[0, count), the one write rule of both paths: after EINTR
// the call is made again; standard output may be a pipe another process made
// non-blocking, and a full pipe (EAGAIN) is no failed write, so it waits
// until the pipe takes more; a short write goes on from the byte where it
// stopped. The entries of iov are used up as they are written.
bool write_gathered(int fd, iovec *iov, size_t count)
{
    size_t first = 0;
    for (;;) {
        while (first < count && iov[first].iov_len == 0)
            ++first;
        if (first == count)
            return true;
        ssize_t put = ::writev(fd, iov + first, int(count - first));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_until_writable(fd))
            continue;
        if (put <= 0)
            return false;
        size_t left = size_t(put);
        while (first < count && left >= iov[first].iov_len)
            left -= iov[first++].iov_len;
        if (left > 0) {  // a short write ended inside this entry
            iov[first].iov_base = static_cast<char *>(iov[first].iov_base) + left;
            iov[first].iov_len -= left;
        }
    }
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
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool raw_same_nonempty_file(int fd, int other_fd)
{
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::fstat(other_fd, &b) == 0 && S_ISREG(a.st_mode) && S_ISREG(b.st_mode) &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size > 0;
}

bool raw_rewind(int fd)
{
    struct stat s;
    return ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && ::lseek(fd, 0, SEEK_SET) == 0;
}

long raw_read(int fd, void *dst, size_t cap)
{
    for (;;) {
        ssize_t got = ::read(fd, dst, cap);
        if (got >= 0)
            return long(got);
        if (errno != EINTR)
            return -1;
    }
}

bool raw_write_all(int fd, const void *src, size_t n)
{
    iovec one = {const_cast<void *>(src), n};
    return write_gathered(fd, &one, 1);
}

bool raw_write_pieces(int fd, const out_piece *pieces, size_t count)
{
    iovec iov[MOST_PIECES];
    for (size_t i = 0; i < count; ++i)
        iov[i] = {const_cast<uint8_t *>(pieces[i].p), pieces[i].n};
    return write_gathered(fd, iov, count);
}

void raw_close(int fd)
{
    ::close(fd);
}

int raw_standard_output()
{
    return 1;
}
