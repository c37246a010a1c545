#include "read_loop.h"

#include "block_path.h"
#include "fields.h"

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

read_outcome judge_lines(const run_settings &run, line_buffer &lines, text_out &out)
{
    line_state state = {start_tracker(), start_fields(run.delimiter, run.target_field)};
    block_plan plan;
    plan_blocks(plan, run);
    // The keyword's places, listed from the read after the plan on.
    hit_list hits = {nullptr, lines.places, lines.places_cap, 0, 0};
    line_run r;
    text_view line;
    line_step step;
    read_status got;
    for (;;) {
        // The block path lends spans of the run to the output: they go out
        // before the line buffer moves its carry.
        if (text_lends_spans(out) && !text_flush(out))
            return {READ_WRITE_FAILED, lines.line_no};
        const bool listed = hits.find != nullptr;
        if ((got = fill_lines(lines, r, &hits)) != READ_MORE)
            break;
        if (plan_search_once(plan, run, r.read, r.read_len) && plan.list_hits)
            hits.find = &plan.finder;
        if (plan.use_blocks && r.within_limit) {
            const found_hits found = listed ? hits_of_read(hits, r.read) : NONE_FOUND;
            if (!judge_block(run, plan, state.tracker, r, found, out))
                return {READ_WRITE_FAILED, lines.line_no};
            take_run(lines, r);
        }
        // A run that may hold a line over the limit goes line by line, which
        // finds that line and stops there.
        while ((step = next_line(lines, line)) == LINE_TAKEN) {
            if (!judge_line(run, state, line, true, out))
                return {READ_WRITE_FAILED, lines.line_no};
        }
        if (step == LINE_TOO_LONG)
            return {READ_LINE_TOO_LONG, lines.line_no};
    }
    if (got != READ_COMPLETE)
        return {got, lines.line_no};
    step = last_line(lines, line);
    if (step == LINE_TOO_LONG)
        return {READ_LINE_TOO_LONG, lines.line_no};
    if (step == LINE_TAKEN && !judge_line(run, state, line, false, out))
        return {READ_WRITE_FAILED, lines.line_no};
    return {READ_COMPLETE, lines.line_no};
}

} // namespace

read_outcome read_lines(const run_settings &run, text_in &in, text_out &out)
{
    line_buffer lines;
    // Mode E writes unchanged lines as they came in, which needs to know
    // whether each LF has its CR.
    if (!open_line_buffer(lines, in, run.ed->line_limit, run.verdict.mode == MODE_EXCLUDES, run.simd, run.hit_room))
        return {READ_NO_MEMORY, 0};
    read_outcome r = judge_lines(run, lines, out);
    close_line_buffer(lines);
    return r;
}
