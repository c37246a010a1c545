#include "block_path.h"

#include "../text/byte_ops.h"

#include <cstring>

void plan_blocks(block_plan &plan, const run_settings &run, const read_choices &how)
{
    const verdict_settings &v = run.verdict;
    // An empty keyword is in every line but an empty one in the
    // character-aware search: the verdict decides each line.
    plan.use_blocks = !how.line_by_line && v.keyword_len > 0;
    plan.planned = false;
    plan.list_hits = false;
    plan.hits_can_matter = line_chosen(v, true) != line_chosen(v, false) &&
                           std::memchr(v.keyword, '\n', v.keyword_len) == nullptr;
    if (plan.use_blocks && run.target_field > 0) {
        fill_tracker_tables(plan.tracker, *run.sets);
        fill_field_walk(plan.walk, plan.tracker, run.delimiter, run.target_field);
    }
}

bool plan_search_once(block_plan &plan, const run_settings &run, const read_choices &how, const uint8_t *sample,
                      size_t sample_len)
{
    if (!plan.use_blocks || plan.planned)
        return false;
    const verdict_settings &v = run.verdict;
    plan.finder = plan_finder(v.keyword, v.keyword_len, sample, sample_len);
    plan.planned = true;
    plan.list_hits = plan.hits_can_matter &&
                     scan_lists_places(plan.finder, how.kernels, line_chosen(v, false), how.count_lines);
    return true;
}

namespace {

// Whole lines [p, done), each given its CR LF: some LF among them has none.
bool write_lines_each_with_cr(text_out &out, const uint8_t *p, const uint8_t *done, kernel_choice k)
{
    while (p < done) {
        const uint8_t *nl = find_byte(p, done, '\n', k);
        if (!text_write_line(out, p, text_line_length(p, size_t(nl - p)), k))
            return false;
        p = nl + 1;
    }
    return true;
}

// Whole lines [p, done) as they came in: one span when every LF has its CR.
inline bool write_lines_as_read(text_out &out, const uint8_t *p, const uint8_t *done, bool bare_line_feed,
                                kernel_choice k)
{
    if (!bare_line_feed)
        return text_write_span(out, p, size_t(done - p), k);
    return write_lines_each_with_cr(out, p, done, k);
}

// Moves whole lines [from, to) down to dst (dst <= from); returns their end.
uint8_t *gather_lines(uint8_t *dst, const uint8_t *from, const uint8_t *to, kernel_choice k)
{
    if (dst != from)
        move_bytes_down(dst, from, size_t(to - from), k);
    return dst + (to - from);
}

enum hit_verdict {
    HIT_LOOK_FURTHER,  // not this hit, but another one in the same line may be
    HIT_LINE_HOLDS,    // the line holds the keyword where it is searched
    HIT_LINE_LACKS,    // the line lacks it: no later hit of this line can change that
};

struct hit_context {
    const uint8_t *known_at;  // field mode: a place where the tracker state is known exactly
    tracker_state known;      // the state there
    lead_stretch leads;       // character-aware search: the lead bytes before the latest hit of the line
};

// The rules the block search skipped, for the hit at h: it must fit in its
// line (not run into the CR LF), lie in the selected field (searched again,
// as the line-by-line path does) and, by characters, start one.
hit_verdict confirm_hit(const run_settings &run, const block_plan &plan, hit_context &c, text_view line,
                        const uint8_t *h, kernel_choice k)
{
    const verdict_settings &v = run.verdict;
    if (h + v.keyword_len > line.p + line.n)
        return HIT_LINE_LACKS;  // every later hit of the line runs out of it too
    if (run.target_field > 0) {
        tracker_state at_start = state_at_line_start(plan.tracker, c.known_at, c.known, line.p, k);
        walked_field w = walk_to_field(plan.walk, code_of(at_start), line, k);
        c.known_at = line.p + w.walked;
        c.known = state_of(tracker_code(w.code));
        return find_keyword(v, *run.sets, w.field, k) ? HIT_LINE_HOLDS : HIT_LINE_LACKS;
    }
    if (v.kind == SEARCH_CHAR_AWARE && !on_character_boundary(*run.sets, c.leads, line.p, h))
        return HIT_LOOK_FURTHER;
    return HIT_LINE_HOLDS;
}

} // namespace

bool judge_block(const run_settings &run, const read_choices &how, const block_plan &plan, tracker_state &tracker,
                 const line_block &lines, hit_list &hits, text_out &out)
{
    const kernel_choice k = how.kernels;
    uint8_t *const p = lines.p;
    const uint8_t *const done = lines.done;
    const bool bare_line_feed = lines.bare_line_feed;
    const bool hit_chosen = line_chosen(run.verdict, true), hitless_chosen = line_chosen(run.verdict, false);
    hit_context c = {p, tracker, start_lead_stretch()};
    const uint8_t *unwritten = p;  // mode E: the chosen lines from here on are not written yet
    // Gathering moves the chosen lines over the dropped ones in the block's
    // memory, to go out as one span. Only bytes already passed are moved:
    // no later look back reaches past the hit line before.
    const bool gather = how.gather && !bare_line_feed;
    uint8_t *gathered = p;  // end of the chosen lines gathered so far
    const uint8_t *from = plan.hits_can_matter ? p : done;
    const uint8_t *line_start = p, *line_end = nullptr;  // the line of the latest hit; nullptr: none
    const uint8_t *h;

    while (from < done && (h = find_listed(plan.finder, hits, lines.read, from, done, k)) != nullptr) {
        if (line_end != nullptr && h > line_end) {
            line_start = line_end + 1;
            line_end = nullptr;
        }
        if (line_end == nullptr) {
            const line_bounds around = line_around(line_start, h, done, k);
            line_start = around.start;
            line_end = around.end;
            c.leads = start_lead_stretch();
        }
        text_view line = {line_start, text_line_length(line_start, size_t(line_end - line_start))};
        hit_verdict verdict = confirm_hit(run, plan, c, line, h, k);
        if (verdict == HIT_LOOK_FURTHER) {
            from = h + 1;
            continue;
        }
        // Only a line chosen otherwise than the lines without a hit is acted on.
        const bool chosen = verdict == HIT_LINE_HOLDS ? hit_chosen : hitless_chosen;
        if (chosen && !hitless_chosen && !text_write_line(out, line.p, line.n, k))
            return false;
        if (!chosen && hitless_chosen) {
            if (gather)
                gathered = gather_lines(gathered, unwritten, line.p, k);
            else if (!write_lines_as_read(out, unwritten, line.p, bare_line_feed, k))
                return false;
            unwritten = line_end + 1;
        }
        from = line_start = line_end + 1;
        line_end = nullptr;
    }
    // Before the last lines are gathered: the tracker looks back over them.
    if (run.target_field > 0)
        tracker = state_at_line_start(plan.tracker, c.known_at, c.known, done, k);
    if (hitless_chosen && gather) {
        gathered = gather_lines(gathered, unwritten, done, k);
        return text_write_span(out, p, size_t(gathered - p), k);
    }
    if (hitless_chosen && !write_lines_as_read(out, unwritten, done, bare_line_feed, k))
        return false;
    return true;
}
