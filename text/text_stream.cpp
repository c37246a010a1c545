/*
 * Reads input in raw blocks and gathers output so that many small writes become few system calls.
 * On input, text_read delivers a block, the caller scans it, and text_keep records where the text
 * stopped and which byte came last. On output, short data is copied into buf while long spans are
 * only pointed to, and the pieces list keeps both in the order written. Pending bytes reach the
 * descriptor through text_flush, which the writers call when room runs out, so the caller must
 * flush once more at the end.
 */
#include "text_stream.h"

#include "byte_ops.h"

#include <cstring>

open_result text_open(text_in &in, const char *path, int output_fd)
{
    in = {raw_open_for_reading(path), false, 0};
    if (in.fd < 0)
        return OPEN_NOT_FOUND;
    // With output_fd closed before the start, the input takes its number:
    // that is no output (writing to it fails).
    if (output_fd >= 0 && in.fd != output_fd && raw_same_nonempty_file(in.fd, output_fd)) {
        text_close(in);
        return OPEN_IS_OUTPUT;
    }
    return OPEN_OK;
}

void text_close(text_in &in)
{
    raw_close(in.fd);
    in.fd = -1;
}

long text_read(text_in &in, uint8_t *dst, size_t cap)
{
    if (in.at_end)
        return 0;
    long got = raw_read(in.fd, dst, cap);
    if (got == 0)
        in.at_end = true;
    return got;
}

void text_keep(text_in &in, const uint8_t *dst, size_t got, size_t kept)
{
    if (kept < got)
        in.at_end = true;
    // With nothing kept, last_byte stays that of the block before.
    if (kept > 0)
        in.last_byte = dst[kept - 1];
}

text_out text_to_fd(int fd, uint8_t *buf, size_t cap)
{
    text_out out = {};
    out.fd = fd;
    out.buf = buf;
    out.cap = cap;
    return out;
}

namespace {

// Turns the bytes of buf that no piece covers yet into one: with buf_in_pieces 100 and used 160,
// it adds the 60 bytes from buf + 100.
void add_buffered_piece(text_out &out)
{
    if (out.used > out.buf_in_pieces)
        out.pieces[out.piece_count++] = {out.buf + out.buf_in_pieces, out.used - out.buf_in_pieces};
    out.buf_in_pieces = out.used;
}

} // namespace

bool text_flush(text_out &out)
{
    if (out.failed)
        return false;
    // Bytes buffered after the last lent span must follow it, so they become the final piece
    // before the gathered write.
    if (out.piece_count > 0) {
        add_buffered_piece(out);
        out.failed = !raw_write_pieces(out.fd, out.pieces, out.piece_count);
    } else if (out.used > 0) {
        out.failed = !raw_write_all(out.fd, out.buf, out.used);
    }
    // Reset after a failure too: the pending bytes are then dropped.
    out.used = 0;
    out.piece_count = 0;
    out.buf_in_pieces = 0;
    return !out.failed;
}

namespace {

bool put_bytes(text_out &out, const uint8_t *src, size_t n, kernel_choice k)
{
    while (n > 0) {
        // Flushes only when more bytes are waiting, so a buffer filled exactly stays pending.
        if (out.used == out.cap && !text_flush(out))
            return false;
        size_t room = out.cap - out.used;
        size_t take = n < room ? n : room;
        copy_bytes(out.buf + out.used, src, take, k);
        out.used += take;
        src += take;
        n -= take;
    }
    return !out.failed;
}

const uint8_t CR_LF[2] = {'\r', '\n'};

} // namespace

bool text_write_span(text_out &out, const uint8_t *p, size_t n, kernel_choice k)
{
    if (n < SPAN_LENT_FROM)
        return put_bytes(out, p, n, k);
    // Room for a piece of buf, the span, and the last piece text_flush adds.
    if (out.piece_count + 3 > MOST_PIECES && !text_flush(out))
        return false;
    if (out.failed)
        return false;
    // Closes off the bytes buffered so far, so that they go out ahead of the span.
    add_buffered_piece(out);
    out.pieces[out.piece_count++] = {p, n};
    return true;
}

bool text_write_line(text_out &out, const uint8_t *line, size_t n, kernel_choice k)
{
    if (n + 2 <= out.cap - out.used && !out.failed) {
        uint8_t *to = out.buf + out.used;
        copy_bytes(to, line, n, k);
        to[n] = '\r';
        to[n + 1] = '\n';
        out.used += n + 2;
        return true;
    }
    // Too little room left: the line may be split across flushes, even between CR and LF.
    return put_bytes(out, line, n, k) && put_bytes(out, CR_LF, 2, k);
}

bool text_write_text(text_out &out, const char *text, size_t n)
{
    const uint8_t *p = reinterpret_cast<const uint8_t *>(text);
    const uint8_t *end = p + n;
    while (p < end) {
        const uint8_t *nl = static_cast<const uint8_t *>(std::memchr(p, '\n', size_t(end - p)));
        // A tail without LF gets no line end: "a\nb" goes out as a, CR, LF, b.
        if (nl == nullptr)
            return put_bytes(out, p, size_t(end - p), PLAIN_KERNELS);
        if (!text_write_line(out, p, size_t(nl - p), PLAIN_KERNELS))
            return false;
        p = nl + 1;
    }
    return !out.failed;
}
