/*
 * Builds the table of filter cases and works out the full output each one must give. Small helpers
 * make a plain successful case and then change single fields, so a row spells out only its
 * arguments, input and wanted lines. Rows may share a name and input and differ only by edition,
 * so a runner has to ask case_runs_for before it uses one. The wanted text of a line-limit case
 * stops before the message, which expected_output appends once the file name is known.
 */
#include "behaviour_cases.h"

#include "bytes.h"
#include "messages.h"

namespace {

// The plain case the other helpers start from: exit code 0, no message, code page 932.
behaviour_case row(const char *name, case_editions editions, std::vector<std::string> args, std::string input,
                   std::string want)
{
    // The values go in by position, so their order must follow the members of behaviour_case; the
    // last four are exit_code, message, message_line and code_page.
    return {name, editions, std::move(args), std::move(input), std::move(want), 0, NO_MESSAGE, 0, 932};
}

// Lets a loop over model editions tag its rows.
case_editions only(model_edition e) { return e == MODEL_LSIFT3 ? LSIFT3_ONLY : LSIFT1_ONLY; }

// Takes and returns the case by value, so it can wrap a row inside the initialiser list.
behaviour_case under(int code_page, behaviour_case c)
{
    c.code_page = code_page;
    return c;
}

// Output up to the long line, then its message naming line `line`.
behaviour_case too_long(const char *name, model_edition e, std::string input, std::string want, uint64_t line)
{
    // The keyword z is in none of the inputs, so mode E passes the short lines, and want shows
    // that they were written before the run stopped.
    behaviour_case c = row(name, only(e), {"z", "E", ",", "0"},
                           std::move(input), std::move(want));
    c.exit_code = 2;
    c.message = LONG_LINE_MESSAGE;
    c.message_line = line;
    return c;
}

std::vector<behaviour_case> make_cases()
{
    // Mode E drops lines holding the keyword, and no input used with these arguments has a z.
    // Every line therefore passes, and the output depends only on how lines are split, ended and
    // limited.
    const std::vector<std::string> all = {"z", "E", ",", "0"};
    std::vector<behaviour_case> cases = {
        // Text mode: CR LF is a line end, a lone CR an ordinary byte; every
        // line goes out with CR LF.
        row("crlf", BOTH_EDITIONS, all, "a\r\nb\r\n", "a\r\nb\r\n"),
        row("lf", BOTH_EDITIONS, all, "a\nb\n", "a\r\nb\r\n"),
        row("lone cr", BOTH_EDITIONS, all, "a\rb\n", "a\rb\r\n"),
        row("cr cr lf", BOTH_EDITIONS, all, "a\r\r\n", "a\r\r\n"),
        row("empty lines", BOTH_EDITIONS, all, "\r\n\n", "\r\n\r\n"),
        row("cr of crlf is not in the line", BOTH_EDITIONS, {"a\r", "C", ",", "0"}, "a\r\n", ""),
        row("lone cr is in the line", BOTH_EDITIONS, {"a\r", "C", ",", "0"}, "a\rb\n", "a\rb\r\n"),
        // The end of the input.
        row("empty input", BOTH_EDITIONS, all, "", ""),
        row("last line without lf", BOTH_EDITIONS, all, "a\nb", "a\r\nb\r\n"),
        row("cr at the very end", BOTH_EDITIONS, all, "a\r", "a\r\r\n"),
        row("ctrl-z ends the input", BOTH_EDITIONS, all, "a\nb\x1a" "c\nd\n", "a\r\nb\r\n"),
        row("ctrl-z after lf", BOTH_EDITIONS, all, "a\n\x1a\n", "a\r\n"),
        row("ctrl-z after cr", BOTH_EDITIONS, all, "a\r\x1a\n", "a\r\r\n"),
        row("ctrl-z alone", BOTH_EDITIONS, all, "\x1a", ""),
        row("last line is judged", BOTH_EDITIONS, {"b", "C", ",", "0"}, "a\nb", "b\r\n"),
        // NUL bytes are ordinary bytes of a line.
        row("nul bytes", BOTH_EDITIONS, {"b", "C", ",", "0"}, bytes("a\0b\nc\0\n", 8), bytes("a\0b\r\n", 5)),
        row("nul bytes, mode E", BOTH_EDITIONS, all, bytes("\0\0\n", 3), bytes("\0\0\r\n", 4)),
        row("nul delimiter", BOTH_EDITIONS, {"b", "C", "", "2"}, bytes("a\0b\nb\0a\n", 8), bytes("a\0b\r\n", 5)),
        // Modes are compared exactly.
        row("mode C", BOTH_EDITIONS, {"a", "C", ",", "0"}, "xa\nyb\n", "xa\r\n"),
        row("mode E", BOTH_EDITIONS, {"a", "E", ",", "0"}, "xa\nyb\n", "yb\r\n"),
        row("mode c", BOTH_EDITIONS, {"a", "c", ",", "0"}, "xa\nyb\n", ""),
        row("mode e", BOTH_EDITIONS, {"a", "e", ",", "0"}, "xa\nyb\n", ""),
        row("mode CE", BOTH_EDITIONS, {"a", "CE", ",", "0"}, "xa\nyb\n", ""),
        row("mode 'C '", BOTH_EDITIONS, {"a", "C ", ",", "0"}, "xa\nyb\n", ""),
        row("mode ''", BOTH_EDITIONS, {"a", "", ",", "0"}, "xa\nyb\n", ""),
        // A keyword byte inside a double-byte character: Lsift3 searches by
        // characters under a double-byte code page, LSIFT1 byte by byte.
        row("A in ア", LSIFT3_ONLY, {"A", "C", ",", "0"}, KANA_A "\nA\n" HYO "\n", "A\r\n"),
        row("A in ア", LSIFT1_ONLY, {"A", "C", ",", "0"}, KANA_A "\nA\n" HYO "\n", KANA_A "\r\nA\r\n"),
        under(1252, row("A in ア, single-byte code page", LSIFT3_ONLY, {"A", "C", ",", "0"},
                        KANA_A "\nA\n" HYO "\n", KANA_A "\r\nA\r\n")),
        row("表 as keyword", BOTH_EDITIONS, {HYO, "C", ",", "0"}, KANA_A "\nA\n" HYO "\n", HYO "\r\n"),
        row("A in ア, field 2", LSIFT3_ONLY, {"A", "C", ",", "2"}, "x," KANA_A "\nx,A\n", "x,A\r\n"),
        // The empty keyword: found wherever the walk finds a place.
        row("empty keyword", LSIFT1_ONLY, {"", "C", ",", "0"}, "a\n\nb,\n", "a\r\n\r\nb,\r\n"),
        row("empty keyword", LSIFT3_ONLY, {"", "C", ",", "0"}, "a\n\nb,\n", "a\r\nb,\r\n"),
        row("empty keyword, field 2", LSIFT3_ONLY, {"", "C", ",", "2"}, "a,b\na,\n", "a,b\r\n"),
        row("empty keyword, field 2", LSIFT1_ONLY, {"", "C", ",", "2"}, "a,b\na,\n", "a,b\r\na,\r\n"),
        row("empty keyword, mode E", LSIFT3_ONLY, {"", "E", ",", "0"}, "a\n\nb,\n", "\r\n"),
        // Fields follow double-byte characters.
        row("表 before a backslash delimiter", BOTH_EDITIONS, {"x", "C", "\\", "2"}, HYO "\\x\n" "x" HYO "\n",
            HYO "\\x\r\n"),
        row("ポ before a bar delimiter", BOTH_EDITIONS, {PO, "C", "|", "1"}, PO "|a\n" "a|" PO "\n", PO "|a\r\n"),
        row("lone lead byte at a line end", BOTH_EDITIONS, {"x", "C", "|", "2"}, "\x83\n|x|y\n", ""),
        row("lone lead byte at a line end, next field", BOTH_EDITIONS, {"y", "C", "|", "2"}, "\x83\n|x|y\n",
            "|x|y\r\n"),
        row("katakana delimiter", LSIFT3_ONLY, {"b", "C", HALF_A, "2"}, "a" HALF_A "b\n", "a" HALF_A "b\r\n"),
        row("delimiter's further bytes ignored", BOTH_EDITIONS, {"b", "C", ",;", "2"}, "a,b\na;b\n", "a,b\r\n"),
    };

    // The field number's forms, and its width in each edition.
    const std::string fields_input = "b,a\na,b\n";
    // The input tells which field was searched for b: field 1 selects only "b,a", field 2 only
    // "a,b", and the whole line, taken for 0 or a negative number, selects both. A field past the
    // last one selects nothing.
    const std::string field_2 = "a,b\r\n", whole = "b,a\r\na,b\r\n";
    // 65538 is 65536 + 2: its low 16 bits give LSIFT1 field 2, while Lsift3 looks for a field that
    // no line has. 65537 likewise becomes field 1. 4294967298 is 2^32 + 2, so both editions get 2.
    // -2147483649 wraps to 2147483647, too high for any line in Lsift3, but its low 16 bits are
    // all set, which is -1 as a signed number, so LSIFT1 takes the whole line.
    struct field_row { const char *number; std::string lsift3, lsift1; } field_rows[] = {
        {"2", field_2, field_2}, {" 2", field_2, field_2}, {"\t2", field_2, field_2}, {"+2", field_2, field_2},
        {"2abc", field_2, field_2}, {"-2", whole, whole}, {"abc", whole, whole}, {"", whole, whole},
        {"0", whole, whole}, {"+-2", whole, whole}, {" +2", field_2, field_2},
        {"\v2", field_2, whole}, {"\r2", field_2, whole}, {"\n2", field_2, whole},  // white space differs
        {"65538", "", field_2}, {"-65534", whole, field_2},                        // LSIFT1: low 16 bits
        {"4294967298", field_2, field_2}, {"-2147483649", "", whole},              // 32-bit wrap
        {"65537", "", "b,a\r\n"},
    };
    // Each entry becomes two rows of the same name; the edition and the number in the arguments
    // tell them apart.
    for (const field_row &f : field_rows) {
        cases.push_back(row("field number", LSIFT3_ONLY, {"b", "C", ",", f.number}, fields_input, f.lsift3));
        cases.push_back(row("field number", LSIFT1_ONLY, {"b", "C", ",", f.number}, fields_input, f.lsift1));
    }

    // The line limit: a line of the limit is fine, one byte more stops the
    // run after the lines before it.
    for (model_edition e : {MODEL_LSIFT3, MODEL_LSIFT1}) {
        // Taken from the model, so the rows follow each edition's own limit.
        const size_t limit = model_line_limit(e);
        const std::string at_limit(limit, 'x'), over(limit + 1, 'x');
        cases.push_back(row("line of the limit", only(e), all, at_limit + "\n", at_limit + "\r\n"));
        // One byte more than the limit comes before the LF here, yet the line passes: the CR
        // belongs to the line end and is not counted.
        cases.push_back(row("line of the limit, crlf", only(e), all, at_limit + "\r\n", at_limit + "\r\n"));
        // The end of the input closes a line just as an LF does, and the limit is the same.
        cases.push_back(row("last line of the limit", only(e), all, at_limit, at_limit + "\r\n"));
        // The long line is the third, counted from 1. The c after it must not appear in the
        // output, since the run stops there.
        cases.push_back(too_long("line over the limit", e, "a\nb\n" + over + "\nc\n", "a\r\nb\r\n", 3));
        cases.push_back(too_long("last line over the limit", e, "a\nb\n" + over, "a\r\nb\r\n", 3));
        // No LF follows this CR, so it is a byte of the line and brings it to limit + 1.
        cases.push_back(too_long("a lone cr counts", e, "a\nb\n" + at_limit + "\r", "a\r\nb\r\n", 3));
        cases.push_back(too_long("line over the limit, crlf", e, "a\nb\n" + over + "\r\n", "a\r\nb\r\n", 3));
    }
    return cases;
}

} // namespace

const std::vector<behaviour_case> &behaviour_cases()
{
    // Built at the first call and kept until the program ends, so references to its cases stay
    // valid.
    static const std::vector<behaviour_case> cases = make_cases();
    return cases;
}

bool case_runs_for(const behaviour_case &c, model_edition e)
{
    // The second part compares two truth values: LSIFT1_ONLY with MODEL_LSIFT1 gives false ==
    // false, so the case runs; LSIFT1_ONLY with MODEL_LSIFT3 gives false == true, so it does not.
    return c.editions == BOTH_EDITIONS || (c.editions == LSIFT3_ONLY) == (e == MODEL_LSIFT3);
}

std::string expected_output(const behaviour_case &c, model_edition e, const std::string &file)
{
    // The message names the file and the edition's limit, neither of which is stored in the case.
    // It follows want directly, with nothing put between them.
    if (c.message == LONG_LINE_MESSAGE)
        return c.want + too_long_message(file, c.message_line, model_line_limit(e));
    return c.want;
}
