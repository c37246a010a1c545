#include "text_stream.h"

#include "byte_ops.h"

#include <cstring>

open_result text_open(text_in &in, const char *path, int output_fd)
{
    in = text_from_memory(nullptr, 0, 0);
    in.fd = raw_open_for_reading(path);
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

text_in text_from_memory(const uint8_t *data, size_t len, size_t read_limit)
{
    text_in in;
    in.fd = -1;
    in.mem = data;
    in.mem_len = len;
    in.read_limit = read_limit;
    in.fail_at = UINT64_MAX;
    in.offset = 0;
    in.at_end = false;
    in.last_byte = 0;
    return in;
}

void text_close(text_in &in)
{
    if (in.fd >= 0)
        raw_close(in.fd);
    in.fd = -1;
}

namespace {

long read_raw_block(text_in &in, uint8_t *dst, size_t cap)
{
    if (in.read_limit != 0 && cap > in.read_limit)
        cap = in.read_limit;
    if (in.fail_at != UINT64_MAX) {
        if (in.offset >= in.fail_at)
            return -1;
        if (cap > in.fail_at - in.offset)
            cap = size_t(in.fail_at - in.offset);
    }
    if (in.fd >= 0)
        return raw_read(in.fd, dst, cap);
    size_t left = in.mem_len - size_t(in.offset);
    size_t n = cap < left ? cap : left;
    if (n > 0)
        std::memcpy(dst, in.mem + in.offset, n);
    return long(n);
}

} // namespace

text_read_result text_read(text_in &in, uint8_t *dst, size_t cap, const scan_request &scan, hit_list *hits)
{
    text_read_result r = {0, {0, false, false}};
    if (in.at_end)
        return r;
    long got = read_raw_block(in, dst, cap);
    if (got < 0) {
        r.count = -1;
        return r;
    }
    in.offset += uint64_t(got);
    if (got == 0) {
        in.at_end = true;
        return r;
    }
    size_t kept = scan_text(dst, size_t(got), in.last_byte, scan, r.shape, hits);
    if (kept < size_t(got))
        in.at_end = true;
    if (kept > 0)
        in.last_byte = dst[kept - 1];
    r.count = long(kept);
    return r;
}

text_out text_to_fd(int fd, uint8_t *buf, size_t cap)
{
    text_out out = {};
    out.fd = fd;
    out.buf = buf;
    out.cap = cap;
    return out;
}

text_out text_to_memory(memory_sink *mem, uint8_t *buf, size_t cap)
{
    text_out out = text_to_fd(-1, buf, cap);
    out.mem = mem;
    return out;
}

namespace {

bool append_to_memory(memory_sink &mem, const uint8_t *p, size_t n)
{
    if (n > mem.cap - mem.len)
        return false;
    if (n > 0)
        std::memcpy(mem.bytes + mem.len, p, n);
    mem.len += n;
    return true;
}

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
    if (out.piece_count > 0) {
        add_buffered_piece(out);
        if (out.fd >= 0) {
            out.failed = !raw_write_pieces(out.fd, out.pieces, out.piece_count);
        } else {
            for (size_t i = 0; i < out.piece_count && !out.failed; ++i)
                out.failed = !append_to_memory(*out.mem, out.pieces[i].p, out.pieces[i].n);
        }
    } else if (out.used > 0) {
        if (out.fd >= 0)
            out.failed = !raw_write_all(out.fd, out.buf, out.used);
        else
            out.failed = !append_to_memory(*out.mem, out.buf, out.used);
    }
    out.used = 0;
    out.piece_count = 0;
    out.buf_in_pieces = 0;
    return !out.failed;
}

namespace {

bool put_bytes(text_out &out, const uint8_t *src, size_t n)
{
    while (n > 0) {
        if (out.used == out.cap && !text_flush(out))
            return false;
        size_t room = out.cap - out.used;
        size_t take = n < room ? n : room;
        copy_bytes(out.buf + out.used, src, take);
        out.used += take;
        src += take;
        n -= take;
    }
    return !out.failed;
}

const uint8_t CR_LF[2] = {'\r', '\n'};

} // namespace

bool text_write_span(text_out &out, const uint8_t *p, size_t n)
{
    if (n < SPAN_LENT_FROM)
        return put_bytes(out, p, n);
    // Room for a piece of the buffer, the span, and the piece of the buffer
    // that text_flush adds last.
    if (out.piece_count + 3 > OUT_PIECES && !text_flush(out))
        return false;
    if (out.failed)
        return false;
    add_buffered_piece(out);
    out.pieces[out.piece_count++] = {p, n};
    return true;
}

bool text_write_line(text_out &out, const uint8_t *line, size_t n)
{
    return put_bytes(out, line, n) && put_bytes(out, CR_LF, 2);
}

bool text_write_text(text_out &out, const char *text, size_t n)
{
    const uint8_t *p = reinterpret_cast<const uint8_t *>(text);
    const uint8_t *end = p + n;
    while (p < end) {
        const uint8_t *nl = static_cast<const uint8_t *>(std::memchr(p, '\n', size_t(end - p)));
        if (nl == nullptr)
            return put_bytes(out, p, size_t(end - p));
        if (!text_write_line(out, p, size_t(nl - p)))
            return false;
        p = nl + 1;
    }
    return !out.failed;
}
