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
    return run;
}

int filter_main(const edition &ed, const byte_sets &sets, int argc, const char *const *argv,
                text_out &out)
{
    if (argc < 6)
        return print_usage(ed, out) ? ed.usage_exit_code : EXIT_WRITE_FAILED;
    run_settings run = settings_from_arguments(ed, sets, argv);
    text_in in;
    if (text_open(in, run.file_name) != OPEN_OK)
        return report(out, run, MSG_NOT_FOUND, EXIT_UNREADABLE);
    int code = filter_stream(run, sets, in, out);
    text_close(in);
    return code;
}

int filter_stream(const run_settings &run, const byte_sets &sets, text_in &in, text_out &out)
{
    const size_t limit = run.ed->line_limit;
    // The unfinished line is kept at the front: at most limit bytes and the
    // CR that may turn out to be half of a CR LF. The buffer comes from
    // malloc, not a vector or new: its pages stay untouched until a read
    // fills them, and a refusal is reported, never thrown (nothrow new
    // throws inside, and with no memory left for the exception it ends in
    // terminate).
    const size_t block_size = limit + 1 + BLOCK_SIZE;
    std::unique_ptr<uint8_t, void (*)(void *)> block(static_cast<uint8_t *>(std::malloc(block_size)), std::free);
    if (!block)
        return report(out, run, MSG_UNREADABLE, EXIT_UNREADABLE);
    uint8_t *blk = block.get();
    line_state state = {start_tracker(), start_fields(run.delimiter, run.target_field)};
    uint64_t line_no = 0;  // lines finished so far
    size_t carry = 0;

    for (;;) {
        long got = text_read(in, blk + carry, block_size - carry);
        if (got < 0) {
            if (!text_flush(out))
                return EXIT_WRITE_FAILED;
            return report(out, run, MSG_UNREADABLE, EXIT_UNREADABLE);
        }
        if (got == 0)
            break;
        const uint8_t *p = blk;
        const uint8_t *end = blk + carry + size_t(got);
        // The carry holds no line feed, so a long line that arrives in
        // small reads is scanned once, not once per read.
        const uint8_t *scan = blk + carry;
        const uint8_t *nl;
        while ((nl = static_cast<const uint8_t *>(std::memchr(scan, '\n', size_t(end - scan)))) != nullptr) {
            text_view line = {p, text_line_length(p, size_t(nl - p))};
            ++line_no;
            if (line.n > limit)
                return text_flush(out) ? report_long_line(out, run, line_no) : EXIT_WRITE_FAILED;
            if (!judge_line(run, sets, state, line, true, out))
                return EXIT_WRITE_FAILED;
            p = nl + 1;
            scan = p;
        }
        carry = size_t(end - p);
        bool too_long = carry > limit + 1 || (carry == limit + 1 && p[carry - 1] != '\r');
        if (too_long)
            return text_flush(out) ? report_long_line(out, run, line_no + 1) : EXIT_WRITE_FAILED;
        if (p != blk)
            std::memmove(blk, p, carry);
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
