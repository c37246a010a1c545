// Writers that feed a FIFO from a process of their own, so that a program
// under test reads its input from a pipe it opened by name. Each writer
// ignores SIGPIPE and stops quietly when the reader goes away; the test
// waits for it with wait_quietly (process.h).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Writes all n bytes, retrying after EINTR; false on any other failure.
bool write_all(int fd, const char *p, size_t n);

// The start of every writer. In the parent: the child's pid, fd -1. In the
// child: pid 0 and fd the FIFO opened for writing (the child _exits when it
// cannot open it).
struct fifo_writer {
    pid_t pid;
    int fd;
};
fifo_writer fork_fifo_writer(const std::string &fifo);

// head, then unit count times, then tail. Nothing of it is kept in memory
// beyond one megabyte of units.
struct repeat_source {
    std::string head;
    std::string unit;
    unsigned long long count = 0;
    std::string tail;
};
pid_t start_fifo_writer(const std::string &fifo, const repeat_source &source);

// The pieces one at a time, pausing between them so that each arrives in a
// read of its own; the FIFO is then kept open for hold_ms before it closes.
pid_t start_piece_writer(const std::string &fifo, const std::vector<std::string> &pieces, int hold_ms = 0);
