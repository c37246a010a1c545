#include "read_loop.h"

#include "block_path.h"
#include "fields.h"
#include "../text/hit_list.h"
#include "../text/line_buffer.h"

namespace {

// What carries from line to line.
struct line_state {
    tracker_state tracker;
    field_state fields;
};

// The line-by-line path. False once output has failed.
bool judge_line(const run_settings &run, line_state &state, text_view line, bool ended_by_line_feed,
                text_out &out, kernel_choice k)
{
    text_view searched = line;
    if (run.target_field > 0)
        searched = select_field(state.fields, state.tracker, *run.sets, line, ended_by_line_feed);
    bool found = find_keyword(run.verdict, *run.sets, searched, k);
    if (!line_chosen(run.verdict, found))
        return true;
    return text_write_line(out, line.p, line.n, k);
}

read_outcome judge_lines(const run_settings &run, const read_choices &how, line_buffer &lines, hit_list &hits,
                         text_out &out)
{
    const kernel_choice k = how.kernels;
    line_state state = {start_tracker(), start_fields(run.delimiter, run.target_field)};
    block_plan plan;
    plan_blocks(plan, run, how);
    line_block r;
    text_view line;
    line_status status;
    read_status got;
    for (;;) {
        // The block path lends spans of the block to the output: they go out
        // before the line buffer moves its carry.
        if (text_lends_spans(out) && !text_flush(out))
            return {LOOP_WRITE_FAILED, lines.line_no};
        if ((got = fill_lines(lines, r, &hits, k)) != READ_MORE)
            break;
        // The reads after the first list the keyword's places in their scans.
        if (plan_search_once(plan, run, how, r.read, r.read_len) && plan.list_hits)
            start_listing(hits, plan.finder);
        if (plan.use_blocks && r.within_limit) {
            if (!judge_block(run, how, plan, state.tracker, r, hits, out))
                return {LOOP_WRITE_FAILED, lines.line_no};
            take_block(lines, r);
        }
        // A block that may hold a line over the limit goes line by line, which
        // finds that line and stops there.
        while ((status = next_line(lines, line, k)) == LINE_TAKEN) {
            if (!judge_line(run, state, line, true, out, k))
                return {LOOP_WRITE_FAILED, lines.line_no};
        }
        if (status == LINE_TOO_LONG)
            return {LOOP_LINE_TOO_LONG, lines.line_no};
    }
    if (got == READ_FAILED)
        return {LOOP_READ_FAILED, lines.line_no};
    if (got == READ_LINE_TOO_LONG)
        return {LOOP_LINE_TOO_LONG, lines.line_no};
    status = last_line(lines, line);
    if (status == LINE_TOO_LONG)
        return {LOOP_LINE_TOO_LONG, lines.line_no};
    if (status == LINE_TAKEN && !judge_line(run, state, line, false, out, k))
        return {LOOP_WRITE_FAILED, lines.line_no};
    return {LOOP_COMPLETE, lines.line_no};
}

} // namespace

read_outcome read_lines(const run_settings &run, const read_choices &how, text_in &in, text_out &out)
{
    line_buffer lines;
    // Chosen lines without a hit go out as they came in, which needs to
    // know whether each LF has its CR.
    if (!open_line_buffer(lines, in, run.ed->line_limit, line_chosen(run.verdict, false), how.count_lines))
        return {LOOP_NO_MEMORY, 0};
    hit_list hits;
    if (!open_hit_list(hits, how.hit_room)) {
        close_line_buffer(lines);
        return {LOOP_NO_MEMORY, 0};
    }
    read_outcome r = judge_lines(run, how, lines, hits, out);
    if (r.status == LOOP_LINE_TOO_LONG && !lines.scan.count) {
        // The lines were not counted as they were read: the input is read
        // again up to the line, once the output lent from the buffer is out.
        if (!text_flush(out))
            r.status = LOOP_WRITE_FAILED;
        else if ((r.line_no = recount_line_no(lines, how.kernels)) == 0)
            r.status = LOOP_READ_FAILED;
    }
    close_hit_list(hits);
    close_line_buffer(lines);
    return r;
}
