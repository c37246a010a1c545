// Text-mode streams, emulated the same way on every system: the first 0x1A
// ends the input, every other byte (CR too) is delivered as it is, and every
// LF written goes out as CR LF.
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

// output_fd: -1 for none. A run that reads the file it appends to would read
// its own output without end; emptied first (the shell's >), it is an
// ordinary empty input.
open_result text_open(text_in &in, const char *path, int output_fd);
void text_close(text_in &in);  // only after OPEN_OK

// Returns 0 at the end, -1 on a read error. The caller finds the 0x1A in
// its own scan and hands the count before it to text_keep.
long text_read(text_in &in, uint8_t *dst, size_t cap);

// kept < got: a 0x1A follows the kept bytes, and the input ends there.
void text_keep(text_in &in, const uint8_t *dst, size_t got, size_t kept);

// The output waits as pieces of buf or of lent spans, at most as many as
// one gathered write takes.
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
bool text_write_line(text_out &out, const uint8_t *line, size_t n, kernel_choice k);  // the line, then CR LF
bool text_write_text(text_out &out, const char *text, size_t n);                     // every LF as CR LF
bool text_flush(text_out &out);

// Whole lines already ending in CR LF. A span of SPAN_LENT_FROM bytes or
// more is lent, not copied: its memory must stay until text_flush.
bool text_write_span(text_out &out, const uint8_t *p, size_t n, kernel_choice k);
inline bool text_lends_spans(const text_out &out) { return out.piece_count > 0; }
