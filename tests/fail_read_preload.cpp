// Preloaded into the programs by the failure tests (LD_PRELOAD), never part
// of them: makes read(2) fail with EIO on the input file once
// LSIFT_TEST_READ_FAILS_AT bytes of it have been delivered. A read that
// would cross that offset is cut short at it, so the failure comes at the
// exact byte, as the in-memory reader's fail_at does.
//
// Only descriptors above 2 count: the programs read nothing but their one
// input file.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/types.h>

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

ssize_t failing_read(read_function real, int fd, void *buf, size_t count)
{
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

} // namespace

extern "C" ssize_t read(int fd, void *buf, size_t count)
{
    return failing_read(next_read(), fd, buf, count);
}

extern "C" ssize_t __read_chk(int fd, void *buf, size_t count, size_t)
{
    return failing_read(next_read(), fd, buf, count);
}
