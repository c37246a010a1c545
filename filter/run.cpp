/*
 * Turns the command-line arguments into run settings, opens the input, lets read_lines judge it
 * and maps how that ended to a message and an exit code. Messages share the output with the chosen
 * lines, so the lines before a failure come ahead of its message. When a write or flush fails,
 * EXIT_WRITE_FAILED replaces whatever code was due. The settings only borrow the edition, the byte
 * sets and the argument strings, which must outlive the run.
 */
#include "run.h"

#include "messages.h"
#include "read_loop.h"

#include <cstring>

namespace {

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

// Decimal digits of v into text (room for 21 bytes), without a 64-bit
// division: a 16-bit target has no helper for one, so the long division by
// 10 goes over four 16-bit pieces.
void decimal_text(uint64_t v, char *text)
{
    uint16_t pieces[4] = {uint16_t(v >> 48), uint16_t(v >> 32), uint16_t(v >> 16), uint16_t(v)};
    char reversed[20];
    size_t n = 0;
    // Runs at least once, so that 0 gives "0". Each pass divides the whole number by 10 in place
    // and yields its lowest digit.
    do {
        uint32_t rest = 0;
        for (uint16_t &piece : pieces) {
            // rest is at most 9, so part stays below 655360 and its tenth fits 16 bits again. For
            // 65541 the pieces end in 1, 5: the 1 leaves rest 1, then 65541 gives piece 6554 and
            // digit 1.
            uint32_t part = rest << 16 | piece;
            piece = uint16_t(part / 10);
            rest = part % 10;
        }
        reversed[n++] = char('0' + rest);
    } while ((pieces[0] | pieces[1] | pieces[2] | pieces[3]) != 0);
    for (size_t i = 0; i < n; ++i)
        text[i] = reversed[n - 1 - i];
    text[n] = 0;
}

int report_long_line(text_out &out, const run_settings &run, uint64_t line_no)
{
    char line_text[21], limit_text[21];
    decimal_text(line_no, line_text);
    decimal_text(run.ed->line_limit, limit_text);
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

} // namespace

int32_t convert_field_number(const edition &ed, const char *arg)
{
    const uint8_t *p = reinterpret_cast<const uint8_t *>(arg);
    // strchr also finds the terminating zero, so without the first test the loop would run past
    // the end of an empty or all-space argument.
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
    // With 16 bits, 65538 selects field 2, while 40000 becomes -25536, which searches the whole
    // line. An argument without digits gives 0, with the same effect.
    if (ed.field_number_bits == 16)
        return int16_t(uint16_t(value));
    return int32_t(value);
}

run_settings settings_from_arguments(const edition &ed, const byte_sets &sets, const char *const *argv)
{
    run_settings run;
    run.ed = &ed;
    run.sets = &sets;
    run.verdict.keyword = reinterpret_cast<const uint8_t *>(argv[1]);
    run.verdict.keyword_len = std::strlen(argv[1]);
    run.verdict.kind = ed.char_aware_search && double_byte_in_force(sets) ? SEARCH_CHAR_AWARE : SEARCH_BYTEWISE;
    // The match is exact: "c" or "CE" gives MODE_NEITHER and no error.
    run.verdict.mode = std::strcmp(argv[2], "C") == 0   ? MODE_CONTAINS
                       : std::strcmp(argv[2], "E") == 0 ? MODE_EXCLUDES
                                                        : MODE_NEITHER;
    run.delimiter = uint8_t(argv[3][0]);
    run.target_field = convert_field_number(ed, argv[4]);
    run.file_name = argv[5];
    return run;
}

int filter_main(const edition &ed, const byte_sets &sets, const read_choices &how, int argc,
                const char *const *argv, text_out &out)
{
    // The program name and five arguments are needed; further ones are ignored.
    if (argc < 6)
        return print_usage(ed, out) ? ed.usage_exit_code : EXIT_WRITE_FAILED;
    run_settings run = settings_from_arguments(ed, sets, argv);
    text_in in;
    open_result opened = text_open(in, run.file_name, out.fd);
    if (opened == OPEN_IS_OUTPUT)
        return EXIT_IS_OUTPUT;  // a message would land in the file
    if (opened != OPEN_OK)
        return report(out, run, MSG_NOT_FOUND, EXIT_NOT_FOUND);
    int code = filter_stream(run, how, in, out);
    text_close(in);
    return code;
}

int filter_stream(const run_settings &run, const read_choices &how, text_in &in, text_out &out)
{
    read_outcome r = read_lines(run, how, in, out);
    switch (r.status) {
    case LOOP_COMPLETE:
        // The loop may end with output still in the buffer, so success is known only after this
        // flush.
        return text_flush(out) ? EXIT_COMPLETE : EXIT_WRITE_FAILED;
    case LOOP_WRITE_FAILED:
        return EXIT_WRITE_FAILED;
    case LOOP_NO_MEMORY:
    case LOOP_READ_FAILED:
        // The lines before go out first.
        return text_flush(out) ? report(out, run, MSG_UNREADABLE, EXIT_UNREADABLE) : EXIT_WRITE_FAILED;
    case LOOP_LINE_TOO_LONG:
        return text_flush(out) ? report_long_line(out, run, r.line_no) : EXIT_WRITE_FAILED;
    }
    return EXIT_WRITE_FAILED;
}
