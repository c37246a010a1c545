// Text-mode streams, emulated the same way on every platform.
//
// Input: the first 0x1A byte ends the input, whatever the input is. A CR
// directly before a LF belongs to the line end (text_line_length); a lone CR
// is an ordinary byte. Output: every line feed goes out as CR LF.
//
// Input comes from a file or, for tests, from memory; output goes to a file
// descriptor or, for tests, into memory. Both are read and written in large
// blocks.
#pragma once

#include "text_scan.h"

#include <cstddef>
#include <cstdint>

// What each read's bytes are scanned for beyond the 0x1A that ends the
// input: the shape of their lines (scan_text), wanted by a reader that skips
// lines it need not look at.
struct scan_request {
    size_t window;  // windows of the line-end scan, a multiple of 4096; 0: no shape wanted
    bool bare;      // look for LFs without CR too
    simd_level simd;
};

constexpr scan_request NO_SCAN = {0, false, SIMD_PLAIN};

struct text_in {
    int fd;                  // open file; -1 for a memory source
    const uint8_t *mem;      // memory source, when fd is -1
    size_t mem_len;          // bytes in the memory source
    size_t read_limit;       // most bytes one read delivers; 0 for no limit
    uint64_t fail_at;        // a read reaching this offset fails (test seam); UINT64_MAX: never
    uint64_t offset;         // raw bytes consumed so far
    bool at_end;             // end of file or 0x1A reached: nothing more is read
    uint8_t last_byte;       // the last byte delivered; 0 before the first
    scan_request scan;       // as asked when the stream was opened
};

enum open_result {
    OPEN_OK,
    OPEN_NOT_FOUND,  // missing, not readable, or not a file that holds data (a directory)
    OPEN_IS_OUTPUT,  // the regular file that output_fd writes, and not empty: closed again, nothing read
};

// output_fd: the descriptor the run writes to, -1 for none. A run that reads
// the file it appends to would read its own output, without end once the
// file is larger than a read; emptied first (the shell's >), the file is an
// ordinary empty input.
open_result text_open(text_in &in, const char *path, int output_fd, scan_request scan);
text_in text_from_memory(const uint8_t *data, size_t len, size_t read_limit, scan_request scan);
void text_close(text_in &in);

struct text_read_result {
    long count;         // bytes delivered, 0 at the end of input, -1 on a read error
    text_shape shape;   // of the bytes delivered, when the scan request wants it
};

// Reads up to cap bytes into dst.
text_read_result text_read(text_in &in, uint8_t *dst, size_t cap);

// Length of a line of n bytes read up to (not including) its line feed,
// once the CR of a CR LF pair is taken off.
inline size_t text_line_length(const uint8_t *line, size_t n)
{
    return n > 0 && line[n - 1] == '\r' ? n - 1 : n;
}

// A part of the output waiting to be written: bytes of buf, or bytes the
// caller lent with text_write_span.
struct out_piece {
    const uint8_t *p;
    size_t n;
};

constexpr size_t OUT_PIECES = 64;

// Output collected in memory, for tests: at most cap bytes; more is a failed
// write.
struct memory_sink {
    uint8_t *bytes;
    size_t cap;
    size_t len;  // bytes written so far
};

struct text_out {
    int fd;                           // descriptor written; -1 when writing into mem
    memory_sink *mem;                 // collected output, when fd is -1
    uint8_t *buf;                     // pending bytes
    size_t used;                      // bytes pending in buf
    size_t cap;                       // size of buf
    bool failed;                      // a write failed: nothing more is written
    out_piece pieces[OUT_PIECES];     // pending output in order, when spans were lent
    size_t piece_count;               // 0: all that is pending is buf[0, used)
    size_t buf_in_pieces;             // buf[0, buf_in_pieces) is already in pieces
};

// Size of standard output's buffer, a setting of each platform: MS-DOS gives
// the program, its buffers and its stack one 64 KiB segment.
#if defined(LSIFT_DOS)
constexpr size_t OUT_BLOCK = 4 * 1024;
#else
constexpr size_t OUT_BLOCK = 256 * 1024;
#endif

text_out text_to_fd(int fd, uint8_t *buf, size_t cap);
text_out text_to_memory(memory_sink *mem, uint8_t *buf, size_t cap);

// Each returns false once output has failed.
bool text_write_line(text_out &out, const uint8_t *line, size_t n);   // the line, then CR LF
bool text_write_text(text_out &out, const char *text, size_t n);      // every LF as CR LF
bool text_flush(text_out &out);

// Bytes already in their written form (whole lines ending in CR LF), written
// from the caller's memory instead of being copied: the memory must stay as
// it is until text_flush, which text_lends_spans tells is still needed.
bool text_write_span(text_out &out, const uint8_t *p, size_t n);
inline bool text_lends_spans(const text_out &out) { return out.piece_count > 0; }

// The read loop's reads: bytes asked of each read, and the alignment of the
// place they go to. Settings of each platform.
extern const size_t READ_BLOCK_SIZE;
extern const size_t READ_ALIGNMENT;

// Memory for the read loop's buffer, held for the run; nullptr when there is
// not that much.
void *raw_buffer_get(size_t bytes);
void raw_buffer_release(void *p);

// Raw file access, one source per platform.
int raw_open_for_reading(const char *path);   // -1 when it cannot be opened or is a directory
// True when both descriptors are one regular file (POSIX: device and inode;
// Windows: volume serial number and file index) and it holds data.
bool raw_same_nonempty_file(int fd, int other_fd);
long raw_read(int fd, void *dst, size_t cap); // count, 0 at end, -1 on error
// The two writes share one rule: true once every byte is written, false on
// a failure; an interrupted call, a full non-blocking pipe and a short write
// are no failures.
bool raw_write_all(int fd, const void *src, size_t n);
bool raw_write_pieces(int fd, const out_piece *pieces, size_t count);  // all of them, in order
void raw_close(int fd);
// Standard output ready for raw bytes (on Windows switched to binary mode, so
// that the emulation above is the only conversion).
int raw_standard_output();
