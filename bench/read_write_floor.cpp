// read_write_floor FILE BYTES [look]: reads FILE as the read floor does
// (reads of 256 KiB into one aligned buffer) and writes BYTES bytes of what
// it read to standard output, spread evenly over the file, in one write per
// read. A filter that chooses lines reads the whole file and writes what it
// chose; this is that much work with no looking at the bytes, the floor of a
// case whose output is BYTES long. With look, it also looks at every byte
// once, with memchr for 0x1A over each read, as a filter must (the look
// floor). Its output is not meant to be read. It writes through the
// programs' own raw_write_all (platform/raw_io_posix.cpp, built with it), so
// that it writes as they do.
#include "platform/raw_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t READ_SIZE = 256 * 1024;

} // namespace

int main(int argc, char **argv)
{
    const bool look = argc == 4 && std::strcmp(argv[3], "look") == 0;
    if (argc != 3 && !look) {
        std::fprintf(stderr, "usage: read_write_floor FILE BYTES [look]\n");
        return 2;
    }
    const uint64_t bytes = std::strtoull(argv[2], nullptr, 10);
    const int fd = open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    void *buffer = nullptr;
    if (posix_memalign(&buffer, 4096, READ_SIZE) != 0)
        return 2;
    const uint64_t size = uint64_t(st.st_size);
    uint64_t read_so_far = 0, written = 0, ends = 0;
    for (;;) {
        ssize_t got = read(fd, buffer, READ_SIZE);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::perror(argv[1]);
            return 2;
        }
        if (got == 0)
            break;
        if (look)
            ends += std::memchr(buffer, 0x1A, size_t(got)) != nullptr;
        read_so_far += uint64_t(got);
        // Written so far: the share of BYTES that the bytes read so far are of the file.
        uint64_t due = read_so_far >= size ? bytes : uint64_t((unsigned __int128)bytes * read_so_far / size);
        uint64_t now = due - written;
        if (now > uint64_t(got))
            now = uint64_t(got);
        if (now > 0 && !raw_write_all(1, buffer, size_t(now))) {
            std::perror("write");
            return 2;
        }
        written += now;
    }
    return ends > read_so_far ? 2 : 0;  // keeps the look
}
