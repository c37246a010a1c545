/*
 * Forks a child that writes into a FIFO while the parent goes on with its pid. fork_fifo_writer
 * returns in both processes, and the start functions part them by that pid: the child writes, then
 * leaves through _exit and so never runs on into the test's own code.
 */
#include "fifo_writer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

bool write_all(int fd, const char *p, size_t n)
{
    while (n > 0) {
        ssize_t put = write(fd, p, n);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        p += put;
        n -= size_t(put);
    }
    return true;
}

fifo_writer fork_fifo_writer(const std::string &fifo)
{
    pid_t pid = fork();
    // A failed fork also leaves here, with pid -1.
    if (pid != 0)
        return {pid, -1};
    // With the signal ignored, writing after the reader has gone returns an error, and the child
    // exits with 1.
    signal(SIGPIPE, SIG_IGN);
    // Blocks until a reader opens the FIFO.
    int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0)
        _exit(1);
    fcntl(fd, F_SETPIPE_SZ, 1 << 20);  // fewer, larger transfers; a hint only
    return {0, fd};
}

pid_t start_fifo_writer(const std::string &fifo, const repeat_source &source)
{
    fifo_writer w = fork_fifo_writer(fifo);
    if (w.pid != 0)
        return w.pid;
    std::string batch;
    // Enough whole units to pass one megabyte: a unit of 2 bytes gives 524289 of them.
    unsigned long long per_batch = source.unit.empty() ? 0 : (1u << 20) / source.unit.size() + 1;
    for (unsigned long long i = 0; i < per_batch; ++i)
        batch += source.unit;
    bool ok = write_all(w.fd, source.head.data(), source.head.size());
    for (unsigned long long left = source.count; ok && left > 0;) {
        unsigned long long take = left < per_batch ? left : per_batch;
        ok = write_all(w.fd, batch.data(), size_t(take) * source.unit.size());
        left -= take;
    }
    ok = ok && write_all(w.fd, source.tail.data(), source.tail.size());
    close(w.fd);
    _exit(ok ? 0 : 1);
}

pid_t start_piece_writer(const std::string &fifo, const std::vector<std::string> &pieces, int hold_ms)
{
    fifo_writer w = fork_fifo_writer(fifo);
    if (w.pid != 0)
        return w.pid;
    for (const std::string &piece : pieces) {
        // A short write counts as a failure, since the rest would arrive as a separate piece.
        if (write(w.fd, piece.data(), piece.size()) != ssize_t(piece.size()))
            _exit(1);
        usleep(20000);
    }
    usleep(useconds_t(hold_ms) * 1000);
    _exit(0);
}
