// The one place that says what a line is:
//
// - a line ends with LF; a CR right before that LF belongs to the line end
//   and is not part of the line; any other CR is an ordinary byte;
// - the bytes after the last LF form a last line (a CR there is a lone CR);
// - a line longer than the limit stops the run; a line of exactly the limit
//   is fine, its CR LF not counted.
//
// Each read is scanned as it is taken, so every block comes with whether its
// lines are within the limit; one that may not be is handed out line by line.
#pragma once

#include "text_scan.h"
#include "text_stream.h"
#include "text_view.h"

#include <cstddef>
#include <cstdint>

inline size_t text_line_length(const uint8_t *line, size_t n)
{
    return n > 0 && line[n - 1] == '\r' ? n - 1 : n;
}

// 0 when the limit is too short for any window.
size_t line_end_window(size_t line_limit);

// [carry_start, fresh) is the carry, [fresh, end) the latest read. While no
// line ends the carry stays put and reads go on at end, so carry_start <=
// next <= whole_end <= end, and [carry_start, fresh) is one unfinished line.
struct line_buffer {
    text_in *in;
    uint8_t *memory;            // from raw_buffer_get, for the run
    uint8_t *memory_end;
    size_t read_most;           // a read asks for the room after the carry, up to this (READ_MOST)
    size_t limit;               // the longest line, CR LF not counted
    scan_request scan;
    uint8_t *carry_start;       // the unfinished line when the latest read was made
    uint8_t *next;              // first byte not handed out yet
    uint8_t *whole_end;         // one past the last LF of the bytes read
    uint8_t *end;               // end of the bytes read
    uint8_t *fresh;             // first byte of the latest read
    uint64_t end_at;            // bytes of the input up to end
    // Where the scans count (scan.count): the lines handed out so far, or the
    // number of the line refused. Else recount_line_no finds that number.
    uint64_t line_no;
};

// [p, done) is lent writable: a caller that takes the block whole may write
// over it (mode E's gathering).
struct line_block {
    uint8_t *p;                 // first line: it may have begun in an earlier read
    uint8_t *done;              // one past the last LF; p when the read ended no line
    bool within_limit;          // every line of [p, done) is within the limit
    bool bare_line_feed;        // some LF has no CR right before it (looked for when asked)
    uint64_t line_feeds;        // lines in [p, done) where the scans count (else 0 or more, not a count)
    const uint8_t *read;        // the latest read's bytes, [read, done) and the new carry
    size_t read_len;
};

// want_bare: blocks tell whether some LF has no CR (bare_line_feed). count:
// the reads' scans count the lines (scan_request.count), which they also do
// when the input cannot be read again. False when there is no memory for
// the buffer, or when the limit is shorter than the scan can prove
// (line_end_window is 0): no edition has such a limit.
bool open_line_buffer(line_buffer &lines, text_in &in, size_t limit, bool want_bare, bool count);
void close_line_buffer(line_buffer &lines);

// The number of the line refused, where the scans did not count: the input
// read again through the buffer's memory, so no output may wait in it any
// more. 0 when a read fails.
uint64_t recount_line_no(line_buffer &lines, kernel_choice k);

enum read_status {
    READ_MORE,           // a block is handed out
    READ_COMPLETE,       // the input is all read; last_line gives the line after the last LF
    READ_FAILED,         // a read failed; the lines before it were handed out
    READ_LINE_TOO_LONG,  // line line_no is over the limit; the lines before it were handed out
};

// The block before must be handed out first and none of its memory lent
// any more: the carry moves. hits may be nullptr.
read_status fill_lines(line_buffer &lines, line_block &block, hit_list *hits, kernel_choice k);

// Only for a block within the limit.
void take_block(line_buffer &lines, const line_block &block);

enum line_status {
    LINE_TAKEN,     // line holds the next line
    LINE_NONE,      // no whole line is left
    LINE_TOO_LONG,  // the next line is over the limit: line line_no
};

// The next whole line of the block, its LF and the CR of a CR LF off.
line_status next_line(line_buffer &lines, text_view &line, kernel_choice k);

// After READ_COMPLETE: the bytes after the last LF, as a last line.
line_status last_line(line_buffer &lines, text_view &line);
