#include "read_loop.h"

#include "block_path.h"
#include "fields.h"

#include <cstring>

namespace {

// Moving state of the loop: the tracker and field counting carry from line
// to line.
struct line_state {
    tracker_state tracker;
    field_state fields;
};

// The line-by-line path: one line, its field, the verdict, the output.
// Returns false once output has failed.
bool judge_line(const run_settings &run, line_state &state, text_view line, bool ended_by_line_feed,
                text_out &out)
{
    text_view searched = line;
    if (run.target_field > 0)
        searched = select_field(state.fields, state.tracker, *run.sets, line, ended_by_line_feed);
    bool found = find_keyword(run.verdict, *run.sets, searched);
    if (!line_chosen(run.verdict, found))
        return true;
    return text_write_line(out, line.p, line.n);
}

// The read buffer: the unfinished line of the read before, parked right
// before reads_at, then the read. Reads go to a place aligned as the platform
// asks: the kernel copies to an unaligned address far more slowly.
struct read_buffer {
    uint8_t *memory;    // from raw_buffer_get, for the run
    uint8_t *reads_at;  // where a read goes when no line is unfinished
};

// Room before reads_at for the longest unfinished line: limit bytes and the
// CR that may turn out to be half of a CR LF.
size_t carry_room(size_t limit)
{
    return (limit + 1 + READ_ALIGNMENT - 1) / READ_ALIGNMENT * READ_ALIGNMENT;
}

bool get_read_buffer(read_buffer &buf, size_t limit)
{
    // While no line ends, reads go on right after the unfinished line: room
    // for one more read and the limit after reads_at.
    const size_t size = READ_ALIGNMENT + carry_room(limit) + READ_BLOCK_SIZE + limit + 1;
    buf.memory = static_cast<uint8_t *>(raw_buffer_get(size));
    if (buf.memory == nullptr)
        return false;
    const size_t misalign = reinterpret_cast<uintptr_t>(buf.memory) % READ_ALIGNMENT;
    buf.reads_at = buf.memory + carry_room(limit) + (READ_ALIGNMENT - misalign);
    return true;
}

read_outcome lines_of_buffer(const run_settings &run, const read_buffer &buf, text_in &in, text_out &out)
{
    const size_t limit = run.ed->line_limit;
    uint8_t *line_start = buf.reads_at;  // the unfinished line starts here
    size_t carry = 0;                    // bytes of the unfinished line; they hold no LF
    uint64_t line_no = 0;                // lines finished so far
    line_state state = {start_tracker(), start_fields(run.delimiter, run.target_field)};
    block_plan plan;
    plan_blocks(plan, run);
    // The block path relies on the scan of each read: a stream opened
    // without it goes line by line.
    const scan_request wanted = block_scan_request(run);
    plan.use_blocks = plan.use_blocks && in.scan.window == wanted.window && in.scan.bare == wanted.bare;
    bool planned = false;

    for (;;) {
        text_read_result got = text_read(in, line_start + carry, READ_BLOCK_SIZE);
        if (got.count < 0)
            return {READ_FAILED, line_no};
        if (got.count == 0)
            break;
        const uint8_t *p = line_start;
        const uint8_t *fresh = line_start + carry;
        const uint8_t *end = fresh + got.count;
        if (plan.use_blocks && !planned) {
            plan_block_search(plan, run, fresh, size_t(got.count));
            planned = true;
        }
        const uint8_t *last_lf = last_line_feed(fresh, end);
        if (last_lf != nullptr && plan.use_blocks) {
            // No line over the limit may reach the block path. The lines after
            // the first LF of this read lie in its bytes, and one over the
            // limit there covers a whole scan window without LF (see
            // line_end_window), which the scan reports. The first line may
            // have begun in an earlier read: it is measured. A read that may
            // hold a line over the limit goes line by line below, which finds
            // the line and stops there.
            const uint8_t *first_lf = static_cast<const uint8_t *>(std::memchr(fresh, '\n', size_t(end - fresh)));
            bool may_hold_long_line = got.shape.long_stretch || text_line_length(p, size_t(first_lf - p)) > limit;
            if (!may_hold_long_line) {
                const uint8_t *done = last_lf + 1;
                if (!judge_block(run, plan, state.tracker, p, done, got.shape.bare_line_feed, out))
                    return {READ_WRITE_FAILED, line_no};
                line_no += got.shape.line_feeds;
                p = done;
            }
        }
        if (last_lf != nullptr) {
            const uint8_t *look = p < fresh ? fresh : p;
            const uint8_t *nl;
            while ((nl = static_cast<const uint8_t *>(std::memchr(look, '\n', size_t(end - look)))) != nullptr) {
                text_view line = {p, text_line_length(p, size_t(nl - p))};
                ++line_no;
                if (line.n > limit)
                    return {READ_LINE_TOO_LONG, line_no};
                if (!judge_line(run, state, line, true, out))
                    return {READ_WRITE_FAILED, line_no};
                p = look = nl + 1;
            }
        }
        carry = size_t(end - p);
        // The CR of a CR LF may still come: a carry of limit + 1 bytes ending
        // in CR can be a line of the limit.
        bool too_long = carry > limit + 1 || (carry == limit + 1 && p[carry - 1] != '\r');
        if (too_long)
            return {READ_LINE_TOO_LONG, line_no + 1};
        // Spans of this block may still wait in the output.
        if (text_lends_spans(out) && !text_flush(out))
            return {READ_WRITE_FAILED, line_no};
        if (p != line_start) {
            line_start = buf.reads_at - carry;
            std::memmove(line_start, p, carry);
        }
    }

    // The bytes after the last line feed form a last line; a CR there is a
    // lone CR and belongs to it.
    if (carry > 0) {
        ++line_no;
        if (carry > limit)
            return {READ_LINE_TOO_LONG, line_no};
        if (!judge_line(run, state, {line_start, carry}, false, out))
            return {READ_WRITE_FAILED, line_no};
    }
    return {READ_COMPLETE, line_no};
}

} // namespace

scan_request scan_request_for(const run_settings &run)
{
    return block_scan_request(run);
}

read_outcome read_lines(const run_settings &run, text_in &in, text_out &out)
{
    read_buffer buf;
    if (!get_read_buffer(buf, run.ed->line_limit))
        return {READ_NO_MEMORY, 0};
    read_outcome r = lines_of_buffer(run, buf, in, out);
    raw_buffer_release(buf.memory);
    return r;
}
