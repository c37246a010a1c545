#include "run.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char MSG_NOT_FOUND[] = " \x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\xa1\n";  // " が見つかりません｡"
const char MSG_UNREADABLE[] = " \x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\xa1\n";  // " を読み込めません｡"
const char MSG_LONG_AT[] = " \x82\xcc ";                                                             // " の "
const char MSG_LONG_LINE[] = " \x8ds\x96\xda\x82\xaa ";                                              // " 行目が "
const char MSG_LONG_BYTES[] = " \x83o\x83" "C\x83g\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7\xa1\n";  // " バイトを超えています｡"

// A message on standard output, written piece by piece so that it needs no
// memory of its own.
int write_message(text_out &out, const char *const *pieces, size_t count, int code)
{
    for (size_t i = 0; i < count; ++i) {
        if (!text_write_text(out, pieces[i], std::strlen(pieces[i])))
            return EXIT_WRITE_FAILED;
    }
    return text_flush(out) ? code : EXIT_WRITE_FAILED;
}

// The file argument, then the text.
int report(text_out &out, const run_settings &run, const char *text, int code)
{
    const char *pieces[] = {run.file_name, text};
    return write_message(out, pieces, 2, code);
}

int report_long_line(text_out &out, const run_settings &run, uint64_t line_no)
{
    char line_text[24], limit_text[24];
    *std::to_chars(line_text, line_text + sizeof line_text - 1, line_no).ptr = 0;
    *std::to_chars(limit_text, limit_text + sizeof limit_text - 1, run.ed->line_limit).ptr = 0;
    const char *pieces[] = {run.file_name, MSG_LONG_AT, line_text, MSG_LONG_LINE, limit_text, MSG_LONG_BYTES};
    return write_message(out, pieces, 6, EXIT_LINE_TOO_LONG);
}

bool print_usage(const edition &ed, text_out &out)
{
    for (size_t i = 0; i < ed.usage_count; ++i) {
        if (!text_write_text(out, ed.usage[i].bytes, ed.usage[i].len))
            return false;
    }
    return text_flush(out);
}

// Moving state of the loop: the tracker and field counting carry from line
// to line.
struct line_state {
    tracker_state tracker;
    field_state fields;
};

// Returns false once output has failed.
bool judge_line(const run_settings &run, const byte_sets &sets, line_state &state,
                text_view line, bool ended_by_line_feed, text_out &out)
{
    text_view searched = line;
    if (run.target_field > 0)
        searched = select_field(state.fields, state.tracker, sets, line, ended_by_line_feed);
    bool found = find_keyword(run.verdict, searched);
    if (!line_chosen(run.verdict, found))
        return true;
    return text_write_line(out, line.p, line.n);
}

// The block-at-a-time path. A line that does not hold the keyword's bytes
// anywhere is not found whatever its fields are, so only the lines around a
// hit of the block search are judged one by one: in mode C the others are
// not chosen, in mode E they are all chosen and go out as they came in.
struct block_plan {
    bool usable;         // false: every line goes through judge_line
    bool search;         // false: no line can hold the keyword (it has an LF)
    block_search finder;
    size_t window;       // windows of the reads' line-end scan (text_shape) for this line limit
    tracker_tables tracker;  // field mode only
    field_walk walk;         // field mode only
};

// A tracker state known exactly at a place in the block.
struct known_state {
    const uint8_t *at;
    tracker_state tracker;
};

// What can be decided before the first read; the search itself is planned
// on the first block (plan_block_search).
void plan_blocks(block_plan &plan, const run_settings &run, const byte_sets &sets)
{
    const verdict_settings &v = run.verdict;
    // A run of 2 * window - 1 bytes without LF must be longer than the limit.
    plan.window = 4096;
    while (4 * plan.window <= run.ed->line_limit + 2)
        plan.window *= 2;
    plan.usable = v.keyword_len > 0 && 2 * plan.window <= run.ed->line_limit + 2;
    plan.search = v.mode != MODE_NEITHER && std::memchr(v.keyword, '\n', v.keyword_len) == nullptr;
    if (plan.usable && run.target_field > 0) {
        fill_tracker_tables(plan.tracker, sets);
        fill_field_walk(plan.walk, plan.tracker, run.delimiter, run.target_field);
    }
}

// The tracker state at the start of the line at s, a line start at or after
// known.at, in a block whose lines end at LFs.
tracker_state state_at_line_start(const block_plan &plan, const known_state &known, const uint8_t *s)
{
    if (s == known.at)
        return known.tracker;
    const uint8_t *lf = s - 1;
    int in_double_byte = double_byte_before(plan.tracker, known.at, 0, size_t(lf - known.at),
                                            known.tracker.in_double_byte);
    // With in_double_byte 0 the class before the LF does not matter: an LF
    // is a control byte.
    uint8_t before = in_double_byte ? TS_LEAD : TS_CONTROL;
    return state_of(tracker_step(plan.tracker.next[before][uint8_t('\n')]));
}

// Whole lines [p, done) as they came in: one span when every LF has its CR,
// else line by line, each given its CR LF.
bool write_lines_as_read(text_out &out, const uint8_t *p, const uint8_t *done, bool bare_line_feed)
{
    if (!bare_line_feed)
        return text_write_span(out, p, size_t(done - p));
    while (p < done) {
        const uint8_t *nl = static_cast<const uint8_t *>(std::memchr(p, '\n', size_t(done - p)));
        if (!text_write_line(out, p, text_line_length(p, size_t(nl - p))))
            return false;
        p = nl + 1;
    }
    return true;
}

// Whether a hit at h starts on a character boundary of the line that starts
// at line_start: the bytes before h back to the latest byte that is no lead
// byte are lead bytes, each pairing with the byte after it, so h starts a
// character when their count is even. The run found for the previous hit of
// the same line is kept, so that no byte is looked at twice.
struct lead_run {
    const uint8_t *checked_to;  // the hit last checked; nullptr: none yet in this line
    const uint8_t *run_start;   // start of the lead bytes right before it
};

bool on_character_boundary(const byte_sets &sets, lead_run &run, const uint8_t *line_start, const uint8_t *h)
{
    const uint8_t *stop = run.checked_to != nullptr ? run.checked_to : line_start;
    const uint8_t *q = h;
    while (q > stop && is_lead_byte(sets, q[-1]))
        --q;
    if (q == stop && run.checked_to != nullptr)
        q = run.run_start;
    run = {h, q};
    return (h - q) % 2 == 0;
}

// Judges the lines [p, done): each ends with an LF and none is longer than
// the limit. In field mode state.tracker is exact at p on entry and at done
// on return. Returns false once output has failed.
bool judge_block(const run_settings &run, const byte_sets &sets, const block_plan &plan, line_state &state,
                 const uint8_t *p, const uint8_t *done, bool bare_line_feed, text_out &out)
{
    const verdict_settings &v = run.verdict;
    const bool fields = run.target_field > 0;
    const bool char_aware = v.kind == SEARCH_CHAR_AWARE;
    known_state known = {p, state.tracker};
    const uint8_t *unwritten = p;  // mode E: the chosen lines from here on are not written yet
    const uint8_t *from = plan.search ? p : done;
    const uint8_t *line_start = p, *line_end = nullptr;  // the line of the latest hit; nullptr: none
    lead_run leads = {nullptr, nullptr};
    const uint8_t *h;

    while (from < done && (h = find_in_block(plan.finder, from, done)) != nullptr) {
        if (line_end != nullptr && h > line_end) {
            line_start = line_end + 1;
            line_end = nullptr;
        }
        if (line_end == nullptr) {
            const uint8_t *lf = last_line_feed(line_start, h);
            line_start = lf != nullptr ? lf + 1 : line_start;
            line_end = static_cast<const uint8_t *>(std::memchr(h, '\n', size_t(done - h)));
            leads = {nullptr, nullptr};
        }
        text_view line = {line_start, text_line_length(line_start, size_t(line_end - line_start))};
        // A hit that runs into the line end (LF, or the CR of CR LF) is none.
        bool holds = h + v.keyword_len <= line.p + line.n;
        bool found = holds;
        if (holds && fields) {
            tracker_state at_start = state_at_line_start(plan, known, line.p);
            walked_field w = walk_to_field(plan.walk, step_of(at_start), line);
            known = {line.p + w.walked, state_of(tracker_step(w.step))};
            found = find_keyword(v, w.field);
        } else if (holds && char_aware) {
            found = on_character_boundary(sets, leads, line.p, h);
        }
        if (!found && !(holds && fields)) {
            from = h + 1;  // another hit may follow in the same line
            continue;
        }
        if (found && v.mode == MODE_CONTAINS && !text_write_line(out, line.p, line.n))
            return false;
        if (found && v.mode == MODE_EXCLUDES) {
            if (!write_lines_as_read(out, unwritten, line.p, bare_line_feed))
                return false;
            unwritten = line_end + 1;
        }
        from = line_start = line_end + 1;
        line_end = nullptr;
    }
    if (v.mode == MODE_EXCLUDES && !write_lines_as_read(out, unwritten, done, bare_line_feed))
        return false;
    if (fields)
        state.tracker = state_at_line_start(plan, known, done);
    return true;
}

} // namespace

int32_t convert_field_number(const edition &ed, const char *arg)
{
    const uint8_t *p = reinterpret_cast<const uint8_t *>(arg);
    while (*p != 0 && std::strchr(ed.field_number_space, *p) != nullptr)
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    uint32_t value = 0;  // wraps, as the editions do
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + uint32_t(*p - '0');
    if (negative)
        value = 0u - value;
    if (ed.field_number_bits == 16)
        return int16_t(uint16_t(value));
    return int32_t(value);
}

run_settings settings_from_arguments(const edition &ed, const byte_sets &sets, const char *const *argv)
{
    run_settings run;
    run.ed = &ed;
    run.verdict.keyword = reinterpret_cast<const uint8_t *>(argv[1]);
    run.verdict.keyword_len = std::strlen(argv[1]);
    run.verdict.kind = ed.char_aware_search && double_byte_in_force(sets) ? SEARCH_CHAR_AWARE : SEARCH_BYTEWISE;
    run.verdict.mode = std::strcmp(argv[2], "C") == 0   ? MODE_CONTAINS
                       : std::strcmp(argv[2], "E") == 0 ? MODE_EXCLUDES
                                                        : MODE_NEITHER;
    run.verdict.sets = &sets;
    run.delimiter = uint8_t(argv[3][0]);
    run.target_field = convert_field_number(ed, argv[4]);
    run.file_name = argv[5];
    run.simd = best_simd_level();
    return run;
}

int filter_main(const edition &ed, const byte_sets &sets, int argc, const char *const *argv,
                text_out &out)
{
    if (argc < 6)
        return print_usage(ed, out) ? ed.usage_exit_code : EXIT_WRITE_FAILED;
    run_settings run = settings_from_arguments(ed, sets, argv);
    text_in in;
    open_result opened = text_open(in, run.file_name, out.fd);
    if (opened == OPEN_IS_OUTPUT)
        return EXIT_UNREADABLE;  // standard output is the file itself: a message would land in it
    if (opened != OPEN_OK)
        return report(out, run, MSG_NOT_FOUND, EXIT_UNREADABLE);
    int code = filter_stream(run, sets, in, out);
    text_close(in);
    return code;
}

int filter_stream(const run_settings &run, const byte_sets &sets, text_in &in, text_out &out)
{
    const size_t limit = run.ed->line_limit;
    // Reads go to a page-aligned place, reads_at: the kernel copies to an
    // unaligned address far more slowly. The unfinished line, at most limit
    // bytes and the CR that may turn out to be half of a CR LF, is moved to
    // just before it; while no line ends, reads go on right after it. The
    // buffer comes from malloc, not a vector or new: its pages stay
    // untouched until a read fills them, and a refusal is reported, never
    // thrown (nothrow new throws inside, and with no memory left for the
    // exception it ends in terminate).
    const size_t room = (limit + 1 + PAGE - 1) / PAGE * PAGE;
    const size_t block_size = PAGE + room + BLOCK_SIZE + limit + 1;
    std::unique_ptr<uint8_t, void (*)(void *)> block(static_cast<uint8_t *>(std::malloc(block_size)), std::free);
    if (!block)
        return report(out, run, MSG_UNREADABLE, EXIT_UNREADABLE);
    uint8_t *const reads_at = block.get() + room + (PAGE - reinterpret_cast<uintptr_t>(block.get()) % PAGE);
    uint8_t *blk = reads_at;  // the unfinished line starts here
    line_state state = {start_tracker(), start_fields(run.delimiter, run.target_field)};
    uint64_t line_no = 0;  // lines finished so far
    size_t carry = 0;      // bytes of the unfinished line at blk; they hold no LF
    block_plan plan;
    plan_blocks(plan, run, sets);
    bool planned = false;
    if (plan.usable) {
        in.shape_window = plan.window;
        in.shape_bare = run.verdict.mode == MODE_EXCLUDES;
        in.simd = run.simd;
    }

    for (;;) {
        long got = text_read(in, blk + carry, BLOCK_SIZE);
        if (got < 0) {
            if (!text_flush(out))
                return EXIT_WRITE_FAILED;
            return report(out, run, MSG_UNREADABLE, EXIT_UNREADABLE);
        }
        if (got == 0)
            break;
        const uint8_t *p = blk;
        const uint8_t *fresh = blk + carry;
        const uint8_t *end = fresh + got;
        if (plan.usable && !planned) {
            plan.finder = plan_block_search(run.verdict.keyword, run.verdict.keyword_len, fresh, size_t(got), run.simd);
            planned = true;
        }
        const uint8_t *last_lf = last_line_feed(fresh, end);
        if (last_lf != nullptr && plan.usable) {
            // The lines after the first LF of this read are in its bytes, and
            // one longer than the limit there leaves a window without LF.
            // The first line may have begun in an earlier read.
            const uint8_t *first_lf = static_cast<const uint8_t *>(std::memchr(fresh, '\n', size_t(end - fresh)));
            bool long_line = in.shape.long_stretch || text_line_length(p, size_t(first_lf - p)) > limit;
            // A block that may hold a line over the limit goes line by line
            // below, which finds the line and stops there.
            if (!long_line) {
                const uint8_t *done = last_lf + 1;
                if (!judge_block(run, sets, plan, state, p, done, in.shape.bare_line_feed, out))
                    return EXIT_WRITE_FAILED;
                line_no += in.shape.line_feeds;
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
                    return text_flush(out) ? report_long_line(out, run, line_no) : EXIT_WRITE_FAILED;
                if (!judge_line(run, sets, state, line, true, out))
                    return EXIT_WRITE_FAILED;
                p = look = nl + 1;
            }
        }
        carry = size_t(end - p);
        bool too_long = carry > limit + 1 || (carry == limit + 1 && p[carry - 1] != '\r');
        if (too_long)
            return text_flush(out) ? report_long_line(out, run, line_no + 1) : EXIT_WRITE_FAILED;
        // Spans of this block may still wait in the output.
        if (text_lends_spans(out) && !text_flush(out))
            return EXIT_WRITE_FAILED;
        if (p != blk) {
            blk = reads_at - carry;
            std::memmove(blk, p, carry);
        }
    }

    // The bytes after the last line feed form a last line; a CR there is a
    // lone CR and belongs to it.
    if (carry > 0) {
        ++line_no;
        if (carry > limit)
            return text_flush(out) ? report_long_line(out, run, line_no) : EXIT_WRITE_FAILED;
        if (!judge_line(run, sets, state, {blk, carry}, false, out))
            return EXIT_WRITE_FAILED;
    }
    return text_flush(out) ? EXIT_COMPLETE : EXIT_WRITE_FAILED;
}
