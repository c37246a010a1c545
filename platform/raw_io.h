// Raw file access and the memory of the run's buffers, a source of each
// system's (raw_io_posix, _win32, _dos) and two that systems share: the read
// memory from the heap (read_buffer_heap; DOS has read_buffer_dos) and the
// gathered write as one write a piece (write_pieces_one_by_one, where no
// gathered write pays). Bytes go in and out unchanged: text mode is the text
// layer's own emulation, the same on every system.
#pragma once

#include <cstddef>
#include <cstdint>

int raw_open_for_reading(const char *path);   // -1 when it cannot be opened or is a directory
// True when both descriptors are one regular file (POSIX: device and inode;
// Windows: volume serial number and file index) and it holds data.
bool raw_same_nonempty_file(int fd, int other_fd);
long raw_read(int fd, void *dst, size_t cap); // count, 0 at end, -1 on error
// Back to the start of a regular file, to read it again; false for an input
// that cannot be read again (a pipe, a device).
bool raw_rewind(int fd);

// A stretch of bytes for a gathered write.
struct out_piece {
    const uint8_t *p;
    size_t n;
};

// The two writes share one rule: true once every byte is written, false on
// a failure. What a failure is differs by system: on POSIX an interrupted
// call, a full non-blocking pipe and a short write are none (the write goes
// on); on Windows a short write goes on and one that moves nothing fails;
// on MS-DOS a short write means a full disk, and fails.
bool raw_write_all(int fd, const void *src, size_t n);
// All of them, in order: at most MOST_PIECES, which POSIX hands to one
// writev.
constexpr size_t MOST_PIECES = 64;
bool raw_write_pieces(int fd, const out_piece *pieces, size_t count);
// Bytes a span must hold to be written as a piece of its own rather than
// copied into the output buffer. Where each piece is a call of its own and
// a call costs much (Windows; under Wine a round trip to its server), only
// a span as large as the buffer is worth it.
extern const size_t SPAN_LENT_FROM;
void raw_close(int fd);
// Standard output ready for raw bytes (on Windows switched to binary mode, so
// that the text layer's emulation is the only conversion).
int raw_standard_output();

// The reads of the line buffer: bytes asked of each read, and the alignment
// of the place they go to. READ_MOST: where the line carried over is shorter
// than the longest, the room it leaves is asked for too, up to this much
// (READ_BLOCK_SIZE where the cost of a call does not ask for it).
extern const size_t READ_BLOCK_SIZE;
extern const size_t READ_ALIGNMENT;
extern const size_t READ_MOST;

// Memory for the run's reads and its list of keyword places, held for the
// run and given back in the reverse order; nullptr when there is not that
// much.
void *raw_buffer_get(size_t bytes);
void raw_buffer_release(void *p);

// Size of standard output's buffer: MS-DOS gives the program, its buffers
// and its stack one 64 KiB segment (there mode E gathers its lines instead
// of writing pieces: hot_loops.h).
#if defined(LSIFT_DOS)
constexpr size_t OUT_BLOCK = 4 * 1024;
#else
constexpr size_t OUT_BLOCK = 256 * 1024;
#endif
