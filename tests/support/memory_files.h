// Files held in memory, for the tests and the fuzz target. raw_io_memory.cpp
// is a raw_io of its own, linked into them in place of a system's, as the
// programs link raw_io_posix.cpp, raw_io_win32.cpp or raw_io_dos.cpp: the
// text layer and the filter above it run unchanged on these files.
#pragma once

#include "platform/raw_io.h"

#include <cstddef>
#include <cstdint>

// An input file. The caller keeps the bytes until every descriptor of the
// file is closed.
struct memory_input {
    const uint8_t *bytes;
    size_t len;
    size_t read_limit;  // most bytes one read delivers; 0 for no limit
    uint64_t fail_at;   // a read that reaches this offset fails; UINT64_MAX: never
    bool read_once;     // as a pipe: it cannot be read again from its start (raw_rewind fails)
};

// Output collected in memory: at most cap bytes; more is a failed write.
struct memory_output {
    uint8_t *bytes;
    size_t cap;
    size_t len;  // bytes written so far
};

// raw_open_for_reading(name) opens file from now on, in place of what the
// name held before; the caller keeps name as it is while it is put. False
// when every place for a name is taken.
bool memory_file_put(const char *name, const memory_input &file);
void memory_files_clear();

// A descriptor whose writes go into out (kept by the caller until it is
// closed); -1 when every place for one is taken.
int memory_output_open(memory_output *out);
