// Preloaded into the programs by the failure tests (LD_PRELOAD), never part
// of them.
//
// LSIFT_TEST_READ_FAILS_AT=N: read(2) fails with EIO on the input file once
// N bytes of it have been delivered. A read that would cross that offset is
// cut short at it, so the failure comes at the exact byte, as the in-memory
// files' fail_at does (tests/support/memory_files.h).
//
// LSIFT_TEST_CHOP=1: every other read of the input and write (write(2) or
// writev(2)) to standard output fails with EINTR, and the others move at
// most 3 (read) or 5 (write) bytes, as a slow device or a signal-heavy
// process would see.
//
// Only descriptors above 2 count as the input: the programs read nothing
// but their one input file.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/types.h>
#include <sys/uio.h>

namespace {

using read_function = ssize_t (*)(int, void *, size_t);

constexpr int TRACKED_FDS = 1024;
uint64_t delivered[TRACKED_FDS];  // bytes read so far, per descriptor

long long fail_offset()
{
    static long long offset = -2;  // -2: not looked up yet; -1: no failure
    if (offset == -2) {
        const char *v = std::getenv("LSIFT_TEST_READ_FAILS_AT");
        offset = v != nullptr && *v != 0 ? std::atoll(v) : -1;
    }
    return offset;
}

bool chopping()
{
    static int chop = -1;
    if (chop < 0) {
        const char *v = std::getenv("LSIFT_TEST_CHOP");
        chop = v != nullptr && *v == '1';
    }
    return chop == 1;
}

// True on every other call: the call is interrupted before it moves a byte.
bool interrupted(unsigned &calls)
{
    if (++calls % 2 == 0)
        return false;
    errno = EINTR;
    return true;
}

ssize_t failing_read(read_function real, int fd, void *buf, size_t count)
{
    static unsigned calls;
    if (fd > 2 && chopping()) {
        if (interrupted(calls))
            return -1;
        count = count < 3 ? count : 3;
    }
    long long at = fail_offset();
    if (fd <= 2 || fd >= TRACKED_FDS || at < 0)
        return real(fd, buf, count);
    if (delivered[fd] >= uint64_t(at)) {
        errno = EIO;
        return -1;
    }
    uint64_t room = uint64_t(at) - delivered[fd];
    if (count > room)
        count = size_t(room);
    ssize_t got = real(fd, buf, count);
    if (got > 0)
        delivered[fd] += uint64_t(got);
    return got;
}

read_function next_read()
{
    static read_function real = reinterpret_cast<read_function>(dlsym(RTLD_NEXT, "read"));
    return real;
}

unsigned write_calls;  // write and writev calls, counted together

} // namespace

extern "C" ssize_t read(int fd, void *buf, size_t count)
{
    return failing_read(next_read(), fd, buf, count);
}

extern "C" ssize_t __read_chk(int fd, void *buf, size_t count, size_t)
{
    return failing_read(next_read(), fd, buf, count);
}

extern "C" ssize_t write(int fd, const void *buf, size_t count)
{
    using write_function = ssize_t (*)(int, const void *, size_t);
    static write_function real = reinterpret_cast<write_function>(dlsym(RTLD_NEXT, "write"));
    if (fd == 1 && chopping()) {
        if (interrupted(write_calls))
            return -1;
        count = count < 5 ? count : 5;
    }
    return real(fd, buf, count);
}

// Chopped, a gathered write moves at most 5 bytes of its first piece that is
// not empty.
extern "C" ssize_t writev(int fd, const iovec *iov, int count)
{
    using writev_function = ssize_t (*)(int, const iovec *, int);
    static writev_function real = reinterpret_cast<writev_function>(dlsym(RTLD_NEXT, "writev"));
    if (fd != 1 || !chopping())
        return real(fd, iov, count);
    if (interrupted(write_calls))
        return -1;
    int i = 0;
    while (i < count && iov[i].iov_len == 0)
        ++i;
    if (i == count)
        return real(fd, iov, 0);
    iovec cut = {iov[i].iov_base, iov[i].iov_len < 5 ? iov[i].iov_len : 5};
    return real(fd, &cut, 1);
}
