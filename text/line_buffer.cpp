#include "line_buffer.h"

#include "byte_ops.h"

size_t line_end_window(size_t line_limit)
{
    // A line over the limit is a stretch of at least limit + 1 bytes without
    // LF, and any stretch of 2 * window - 1 bytes covers a whole window tiled
    // from the first byte of a read. So with 2 * window - 1 <= limit + 1,
    // every line over the limit that lies in a read covers a whole window
    // without LF, and the read's scan reports it (text_shape.long_stretch).
    // The largest such window costs the scan least.
    if (2 * TILE > line_limit + 2)
        return 0;
    size_t window = TILE;
    while (2 * (2 * window) <= line_limit + 2)
        window *= 2;
    return window;
}

namespace {

// A disk's sector.
constexpr size_t READ_SECTOR = 512;

// Where an unfinished line of carry bytes goes: at the start of the memory,
// so that the read after it lands on a place aligned as the platform asks
// (the kernel copies to an unaligned address far more slowly).
uint8_t *carry_place(const line_buffer &lines, size_t carry)
{
    const size_t misalign = (reinterpret_cast<uintptr_t>(lines.memory) + carry) % READ_ALIGNMENT;
    return lines.memory + (READ_ALIGNMENT - misalign) % READ_ALIGNMENT;
}

} // namespace

bool open_line_buffer(line_buffer &lines, text_in &in, size_t limit, bool want_bare, bool count)
{
    const size_t window = line_end_window(limit);
    if (window == 0)
        return false;
    // The unfinished line is parked at the start (carry_place), a read goes
    // right after it, and while no line ends the reads go on after that: at
    // most limit + 1 bytes of the line, and one more read, which has at
    // least READ_BLOCK_SIZE bytes of room.
    const size_t size = READ_ALIGNMENT + limit + 1 + READ_BLOCK_SIZE;
    lines.memory = static_cast<uint8_t *>(raw_buffer_get(size));
    if (lines.memory == nullptr)
        return false;
    lines.memory_end = lines.memory + size;
    lines.read_most = READ_MOST;
    lines.in = &in;
    lines.limit = limit;
    // An input that cannot be read again is counted as it is read.
    lines.scan = {window, want_bare, count || !raw_rewind(in.fd)};
    lines.carry_start = carry_place(lines, 0);
    lines.next = lines.whole_end = lines.end = lines.fresh = lines.carry_start;
    lines.end_at = 0;
    lines.line_no = 0;
    return true;
}

uint64_t recount_line_no(line_buffer &lines, kernel_choice k)
{
    // The bytes before the line were delivered, so no 0x1A is among them.
    uint64_t left = lines.end_at - uint64_t(lines.end - lines.next), line_no = 1;
    if (!raw_rewind(lines.in->fd))
        return 0;
    while (left > 0) {
        long got = raw_read(lines.in->fd, lines.memory, left < READ_BLOCK_SIZE ? size_t(left) : READ_BLOCK_SIZE);
        if (got <= 0)
            return 0;
        const uint8_t *end = lines.memory + got;
        for (const uint8_t *p = lines.memory; (p = find_byte(p, end, '\n', k)) != nullptr; ++p)
            ++line_no;
        left -= uint64_t(got);
    }
    return line_no;
}

void close_line_buffer(line_buffer &lines)
{
    raw_buffer_release(lines.memory);
    lines.memory = nullptr;
}

namespace {

struct unscanned_read {
    uint8_t *p;
    size_t n;
    uint8_t byte_before;
};

read_status read_into(line_buffer &lines, unscanned_read &raw, kernel_choice k)
{
    size_t carry = size_t(lines.end - lines.next);
    // The CR of a CR LF may still come: a carry of limit + 1 bytes ending in
    // CR can be a line of the limit. Any other such carry is over the limit
    // already, and no more is read: a read that would fail after it must
    // not hide the line.
    if (carry > lines.limit + 1 || (carry == lines.limit + 1 && lines.next[carry - 1] != '\r')) {
        ++lines.line_no;
        return READ_LINE_TOO_LONG;
    }
    if (lines.next != lines.carry_start) {
        // The aligned place lies above the carry where the carry starts
        // within the first READ_ALIGNMENT bytes: it stays where it is then,
        // as the move only goes down, and that read lands unaligned.
        uint8_t *place = carry_place(lines, carry);
        if (place <= lines.next)
            move_bytes_down(place, lines.next, carry, k);
        lines.carry_start = place <= lines.next ? place : lines.next;
    }
    lines.next = lines.carry_start;
    uint8_t *fresh = lines.carry_start + carry;
    const uint8_t byte_before = lines.in->last_byte;
    // A carry shorter than the longest leaves more room than a block: the
    // read takes it in whole sectors past the block, so that the next read
    // starts on a sector of the file as before, which a DOS kernel moves
    // straight into the buffer rather than through its own.
    const size_t room = size_t(lines.memory_end - fresh);
    size_t ask = room < lines.read_most ? room : lines.read_most;
    if (ask > READ_BLOCK_SIZE)
        ask -= (ask - READ_BLOCK_SIZE) % READ_SECTOR;
    long got = text_read(*lines.in, fresh, ask);
    if (got < 0)
        return READ_FAILED;
    lines.fresh = lines.end = fresh;
    if (got == 0)
        return READ_COMPLETE;
    raw = {fresh, size_t(got), byte_before};
    return READ_MORE;
}

read_status take_scan(line_buffer &lines, line_block &block, const unscanned_read &raw, size_t kept,
                      const text_shape &shape, kernel_choice k)
{
    text_keep(*lines.in, raw.p, raw.n, kept);
    uint8_t *fresh = raw.p;
    lines.end = fresh + kept;
    lines.end_at += kept;
    if (kept == 0)
        return READ_COMPLETE;
    const uint8_t *last_lf = last_line_feed(fresh, lines.end, k);
    lines.whole_end = last_lf != nullptr ? fresh + (last_lf - fresh) + 1 : lines.next;
    block = {lines.next, lines.whole_end, false, shape.bare_line_feed, shape.line_feeds, fresh, kept};
    if (last_lf != nullptr) {
        // The lines after the first LF of this read lie in its bytes, and one
        // over the limit there covers a whole window without LF, which the
        // scan reports. The first line may have begun in an earlier read: it
        // is measured.
        const uint8_t *first_lf = find_byte(fresh, lines.end, '\n', k);
        block.within_limit = !shape.long_stretch &&
                           text_line_length(lines.next, size_t(first_lf - lines.next)) <= lines.limit;
    }
    return READ_MORE;
}

} // namespace

read_status fill_lines(line_buffer &lines, line_block &block, hit_list *hits, kernel_choice k)
{
    unscanned_read raw;
    read_status got = read_into(lines, raw, k);
    if (got != READ_MORE)
        return got;
    text_shape shape;
    const size_t kept = scan_text(raw.p, raw.n, raw.byte_before, lines.scan, shape, hits, k);
    return take_scan(lines, block, raw, kept, shape, k);
}

void take_block(line_buffer &lines, const line_block &block)
{
    lines.next = block.done;
    lines.line_no += block.line_feeds;
}

line_status next_line(line_buffer &lines, text_view &line, kernel_choice k)
{
    if (lines.next >= lines.whole_end)
        return LINE_NONE;
    // The unfinished line before the read holds no LF.
    const uint8_t *look = lines.next < lines.fresh ? lines.fresh : lines.next;
    const uint8_t *nl = find_byte(look, lines.whole_end, '\n', k);
    line = {lines.next, text_line_length(lines.next, size_t(nl - lines.next))};
    ++lines.line_no;
    if (line.n > lines.limit)
        return LINE_TOO_LONG;
    lines.next += nl - lines.next + 1;
    return LINE_TAKEN;
}

line_status last_line(line_buffer &lines, text_view &line)
{
    size_t carry = size_t(lines.end - lines.next);
    if (carry == 0)
        return LINE_NONE;
    ++lines.line_no;
    if (carry > lines.limit)
        return LINE_TOO_LONG;
    line = {lines.next, carry};
    lines.next = lines.end;
    return LINE_TAKEN;
}
