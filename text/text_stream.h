// Text-mode streams, emulated the same way on every system.
//
// Input: the first 0x1A byte ends the input, whatever the input is; every
// other byte, CR included, is delivered as it is (what a line is, CR LF
// included, is the line buffer's rule: line_buffer.h). The reader's scan of
// each read (scan_text) finds the 0x1A, in the pass it makes anyway. Output:
// every line feed goes out as CR LF.
//
// Input comes from a file and output goes to a file descriptor, both
// through raw_io, in large blocks.
#pragma once

#include "kernel_forms.h"
#include "../platform/raw_io.h"

#include <cstddef>
#include <cstdint>

struct text_in {
    int fd;                  // open file; -1 once closed
    bool at_end;             // end of file or 0x1A reached: nothing more is read
    uint8_t last_byte;       // the last byte delivered; 0 before the first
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
open_result text_open(text_in &in, const char *path, int output_fd);
void text_close(text_in &in);  // only after OPEN_OK

// Reads up to cap bytes into dst, as the file holds them: the count, 0 at
// the end of input, -1 on a read error. Before the next read, the caller
// scans them for the first 0x1A (scan_text) and hands the count before it
// to text_keep.
long text_read(text_in &in, uint8_t *dst, size_t cap);

// Of the got bytes that text_read put at dst, the first kept are
// delivered; kept < got: a 0x1A follows them, and the input ends there.
void text_keep(text_in &in, const uint8_t *dst, size_t got, size_t kept);

// The output waits as pieces (out_piece, raw_io.h): bytes of buf, or bytes
// the caller lent with text_write_span; at most as many as one gathered
// write takes.
struct text_out {
    int fd;                           // descriptor written
    uint8_t *buf;                     // pending bytes
    size_t used;                      // bytes pending in buf
    size_t cap;                       // size of buf
    bool failed;                      // a write failed: nothing more is written
    out_piece pieces[MOST_PIECES];    // pending output in order, when spans were lent
    size_t piece_count;               // 0: all that is pending is buf[0, used)
    size_t buf_in_pieces;             // buf[0, buf_in_pieces) is already in pieces
};

text_out text_to_fd(int fd, uint8_t *buf, size_t cap);

// Each returns false once output has failed.
// The lines' bytes are copied by the kernels of k; a message's plainly.
bool text_write_line(text_out &out, const uint8_t *line, size_t n, kernel_choice k);  // the line, then CR LF
bool text_write_text(text_out &out, const char *text, size_t n);                     // every LF as CR LF
bool text_flush(text_out &out);

// Bytes already in their written form (whole lines ending in CR LF). A span
// of SPAN_LENT_FROM bytes or more is written from the caller's memory, not
// copied: the memory must stay as it is until text_flush, which
// text_lends_spans tells is still needed. A shorter one is copied.
bool text_write_span(text_out &out, const uint8_t *p, size_t n, kernel_choice k);
inline bool text_lends_spans(const text_out &out) { return out.piece_count > 0; }
