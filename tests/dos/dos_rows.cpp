#include "dos_rows.h"

#include "behaviour_cases.h"
#include "bytes.h"
#include "messages.h"
#include "model.h"
#include "split_lines.h"
#include "support/files.h"

#include <cstdio>
#include <random>

namespace {

constexpr size_t LINE_LIMIT = model_line_limit(MODEL_LSIFT1);

// The word as the DOS rules read it back: in quotes when it is empty or
// holds a blank, a run of backslashes before the closing quote doubled.
std::string dos_word(const std::string &w)
{
    if (!w.empty() && w.find_first_of(" \t") == std::string::npos)
        return w;
    size_t backslashes = 0;
    while (backslashes < w.size() && w[w.size() - 1 - backslashes] == '\\')
        ++backslashes;
    return "\"" + w + std::string(backslashes, '\\') + "\"";
}

// A new file of drive C: that holds bytes; returns its name.
std::string input_named(std::vector<input_file> &inputs, const std::string &bytes)
{
    std::string name = "I" + std::to_string(inputs.size()) + ".TXT";
    inputs.push_back({name, bytes});
    return name;
}

// LSIFT1 with args (keyword, mode, delimiter, field number) on a file that
// holds input; the model says what it writes.
dos_row filter_row(std::vector<input_file> &inputs, const std::string &name, const std::vector<std::string> &args,
                   const std::string &input)
{
    std::string file = input_named(inputs, input);
    std::vector<std::string> words = args;
    words.push_back(file);
    std::string tail;
    for (const std::string &w : words)
        tail += " " + dos_word(w);
    model_result want = model_run(MODEL_LSIFT1, 932, words, input);
    return {name, tail, want.out, want.exit_code, ""};
}

// A raw tail that the DOS rules split into words; with five or more the
// model says what LSIFT1 writes for them on input, with fewer it writes the
// usage text.
dos_row split_row(const std::string &name, const std::string &tail, const std::vector<std::string> &words,
                  const std::string &input)
{
    if (words.size() < 5)
        return {name, tail, fixture("usage-LSIFT1.txt"), 255, ""};
    model_result want = model_run(MODEL_LSIFT1, 932, words, input);
    return {name, tail, want.out, want.exit_code, ""};
}

// Text with the bytes the rules turn on, in lines of up to 300 bytes:
// ア, 表, ポ, ｱ, a lone lead byte, bytes of no set, CR, LF, commas, NUL.
std::string hazard_lines(uint32_t seed, size_t size)
{
    static const char *const pieces[] = {KANA_A, HYO, PO, HALF_A, "A", "a", ",", ",", "|", "\\", "\r\n", "\n",
                                         "\r", "\x83", "\x80", "\xFD", " ", "x", "yz", "\0"};
    std::mt19937 rng(seed);
    std::string s;
    size_t since_lf = 0;
    while (s.size() < size) {
        size_t k = rng() % (sizeof pieces / sizeof pieces[0]);
        std::string piece = k + 1 == sizeof pieces / sizeof pieces[0] ? std::string(1, '\0') : pieces[k];
        if (since_lf > 300)
            piece = "\r\n";
        s += piece;
        since_lf = piece.find('\n') != std::string::npos ? 0 : since_lf + piece.size();
    }
    return s;
}

// --- the behaviours ---------------------------------------------------------

std::vector<dos_row> usage_rows(std::vector<input_file> &inputs)
{
    const std::string usage = fixture("usage-LSIFT1.txt");
    const std::string file = input_named(inputs, "a\n");  // four words are too few, even when they name a file
    return {
        {"empty tail", "", usage, 255, ""},
        {"only spaces", "    ", usage, 255, ""},
        {"only blanks", " \t \t", usage, 255, ""},
        {"four words", " a C , 0", usage, 255, ""},
        {"four words, a file among them", " " + file + " " + file + " " + file + " " + file, usage, 255, ""},
    };
}

std::vector<dos_row> cannot_open_rows()
{
    return {
        {"missing file", " a C , 0 NONE.CSV", not_found_message("NONE.CSV"), 1, ""},
        {"missing file with a path", " a C , 0 C:\\NODIR\\NONE.CSV", not_found_message("C:\\NODIR\\NONE.CSV"), 1, ""},
        {"a directory", " a C , 0 SUBDIR", not_found_message("SUBDIR"), 1, ""},
        // I0.TXT and more exist: a wildcard names none of them (the check of
        // output onto the input looks the name up with find-first, which
        // would take it as a pattern)
        {"a wildcard", " a C , 0 I?.TXT", not_found_message("I?.TXT"), 1, ""},
    };
}

// The host tests' table of behaviours, LSIFT1's rows. A DOS command tail
// ends at its first CR, so the rows with a CR in an argument cannot be
// given.
std::vector<dos_row> behaviour_rows(std::vector<input_file> &inputs)
{
    std::vector<dos_row> r;
    for (const behaviour_case &c : behaviour_cases()) {
        bool has_cr = false;
        for (const std::string &a : c.args)
            has_cr |= a.find('\r') != std::string::npos;
        if (!case_runs_for(c, MODEL_LSIFT1) || c.code_page != 932)
            continue;
        if (has_cr) {
            std::printf("Behaviour \"%s\" is left out: DOS cannot pass a CR in an argument\n", c.name);
            continue;
        }
        std::string file = input_named(inputs, c.input);
        std::string tail;
        for (const std::string &a : c.args)
            tail += " " + dos_word(a);
        r.push_back({c.name, tail + " " + file, expected_output(c, MODEL_LSIFT1, file), c.exit_code, ""});
    }
    return r;
}

// Where the DOS build's own arithmetic is at stake: a line number past
// 16 bits in the message, a keyword that is a trail byte.
std::vector<dos_row> dos_edge_rows(std::vector<input_file> &inputs)
{
    std::string many;
    for (int i = 0; i < 70000; ++i)
        many += "a\n";
    const std::string kana = KANA_A "\nA\n" HYO "\n";
    return {
        filter_row(inputs, "line 70001 over the limit", {"b", "C", ",", "0"}, many + std::string(LINE_LIMIT + 1, 'x') + "\n"),
        filter_row(inputs, "\\ is found in 表", {"\\", "C", ",", "0"}, kana),
        filter_row(inputs, "A in ア, mode E", {"A", "E", ",", "0"}, kana),
        filter_row(inputs, "katakana delimiter", {"b", "C", HALF_A, "2"}, "a" HALF_A "b\nb" HALF_A "a\n"),
    };
}

// Inputs of many read blocks with every hazard byte, against the model.
std::vector<dos_row> many_block_rows(std::vector<input_file> &inputs)
{
    std::vector<dos_row> r;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        std::string text = hazard_lines(seed, 40000);
        std::string file = input_named(inputs, text);
        for (const std::vector<std::string> &args :
             std::vector<std::vector<std::string>>{{HYO, "C", ",", "0"}, {"A", "E", ",", "0"}, {"a", "C", ",", "3"},
                                                   {PO, "E", "|", "2"}, {"\\", "C", "\\", "2"}}) {
            std::vector<std::string> words = args;
            words.push_back(file);
            model_result want = model_run(MODEL_LSIFT1, 932, words, text);
            std::string tail;
            for (const std::string &w : words)
                tail += " " + dos_word(w);
            r.push_back({"seed " + std::to_string(seed) + ":" + tail, tail, want.out, want.exit_code, ""});
        }
    }
    // 2 MB: past what a 16-bit count of reads or of bytes holds.
    std::string large = hazard_lines(4, 2 * 1024 * 1024);
    r.push_back(filter_row(inputs, "2 MB, mode C", {HYO, "C", ",", "0"}, large));
    r.push_back(filter_row(inputs, "2 MB, mode E, field 2", {"a", "E", ",", "2"}, large));
    return r;
}

// The lines of L.TXT, each chosen by one reading of a command tail: those
// of split_lines.h and one more.
#define L_BACKSLASH_QUOTE "a\\\"b\r\n"

std::vector<dos_row> command_tail_rows(std::vector<input_file> &inputs)
{
    const std::string long_keyword(TAIL_MAX - std::string("  C , 0 L.TXT").size(), 'b');
    const std::string lines = L_SPACE L_JOINED L_QUOTE L_BACKSLASH L_HYO L_80 L_BACKSLASH_QUOTE + long_keyword + "\r\n";
    inputs.push_back({"L.TXT", lines});
    const std::vector<std::string> rest = {"C", ",", "0", "L.TXT"};
    auto words = [&](const std::string &keyword) {
        std::vector<std::string> w = {keyword};
        w.insert(w.end(), rest.begin(), rest.end());
        return w;
    };
    return {
        split_row("quoted blank", " \"a b\" C , 0 L.TXT", words("a b"), lines),
        split_row("tabs between words", "\t\"a b\"\tC\t,\t0\tL.TXT", words("a b"), lines),
        split_row("no blank before the first word", "\"a b\" C , 0 L.TXT", words("a b"), lines),
        split_row("blanks after the last word", " ab C , 0 L.TXT   ", words("ab"), lines),
        // two quotes in a row: the first ends the quoted part, the second
        // opens another, here to the end of the tail
        split_row("two quotes in a row", " \"a\"\"b\" C , 0 L.TXT", words("ab"), lines),
        split_row("two quotes in a row, left open", " \"a\"\"b C , 0 L.TXT", {"ab C , 0 L.TXT"}, lines),
        split_row("three quotes", " \"\"\" C , 0 L.TXT", {" C , 0 L.TXT"}, lines),
        split_row("four quotes", " \"\"\"\" C , 0 L.TXT", words(""), lines),
        // backslashes: n before a quote give n/2, and an odd n makes the quote a character
        split_row("backslash before a quote", " a\\\"b C , 0 L.TXT", words("a\"b"), lines),
        split_row("two backslashes before a quote", " a\\\\\"b c\" C , 0 L.TXT", words("a\\b c"), lines),
        split_row("backslash alone", " a\\b C , 0 L.TXT", words("a\\b"), lines),
        split_row("two backslashes before the closing quote", " \"a\\\\\" C , 0 L.TXT", words("a\\"), lines),
        split_row("three backslashes before a quote", " a\\\\\\\"b C , 0 L.TXT", words("a\\\"b"), lines),
        // a double-byte character is kept whole: 表's 5C is no backslash, and
        // 80 is a lead byte for the DOS edition
        split_row("表 before a quote", " \"" HYO "\" C , 0 L.TXT", words(HYO), lines),
        split_row("80 before a backslash and a quote", " \x80\\\"a C , 0 L.TXT", {"\x80\\a C , 0 L.TXT"}, lines),
        split_row("126 bytes, the longest tail", " " + long_keyword + " C , 0 L.TXT", words(long_keyword), lines),
        split_row("more words than five", " a C , 0 L.TXT extra words", words("a"), lines),
    };
}

// Standard output on a disk that fills up: the write fails, exit code 3.
std::vector<dos_row> full_disk_rows(std::vector<input_file> &inputs, const std::string &drive)
{
    std::string text;
    while (text.size() < 200 * 1024)
        text += "a line of a file larger than the disk\r\n";
    std::string file = input_named(inputs, text);
    return {{"output larger than the disk", " z E , 0 " + file, "", 3, drive + "\\FULL.TXT"}};
}

// Lines of text, cut to exactly size bytes.
std::string text_of_size(size_t size)
{
    std::string s;
    while (s.size() < size)
        s += "a line of a file that is its own output\r\n";
    s.resize(size);
    return s;
}

// Standard output appended to the input itself (>> F): nothing is read or
// written, exit code 1, whatever the size. Standard output that emptied the
// input (> F): a run on an empty file, which stays empty. Another file, of
// the input's size or not, appended to or emptied: an ordinary run. No byte
// of the check may stay behind in any of them.
std::vector<dos_row> output_is_input_rows(std::vector<input_file> &inputs)
{
    const std::string big = text_of_size(3 * 8192), kb100 = text_of_size(100 * 1024), b160 = text_of_size(160);
    const std::string small = "a\r\nb\r\n", other = "c\r\nd\r\ne\r\n";
    std::vector<dos_row> r;
    for (const auto &[what, text] : std::vector<std::pair<std::string, std::string>>{
             {"larger than one read", big}, {"smaller than one read", small}, {"160 bytes", b160}, {"100 KB", kb100}}) {
        std::string appended = input_named(inputs, text), emptied = input_named(inputs, text);
        r.push_back({">> the input, " + what, " z E , 0 " + appended, text, 1, "+" + appended});
        r.push_back({"> the input, " + what, " z E , 0 " + emptied, "", 0, "=" + emptied});
    }
    std::string copy_of = input_named(inputs, small), copy = input_named(inputs, small), empty = input_named(inputs, "");
    std::string other_of = input_named(inputs, small), other_file = input_named(inputs, other), created = input_named(inputs, other);
    const std::string filtered = model_run(MODEL_LSIFT1, 932, {"z", "E", ",", "0", copy_of}, small).out;
    r.push_back({">> another file of the same size", " z E , 0 " + copy_of, small + filtered, 0, "+" + copy});
    r.push_back({">> another file of another size", " z E , 0 " + other_of, other + filtered, 0, "+" + other_file});
    r.push_back({"> another file", " z E , 0 " + other_of, filtered, 0, "=" + created});
    r.push_back({">> an empty file", " z E , 0 " + empty, "", 0, "+" + empty});
    return r;
}

// The shell, not the launcher, opens standard output here: each shell
// empties a file for > and appends for >> in its own way, and LSIFT1 must
// tell its input from it however it was done.
std::vector<shell_row> shell_rows(std::vector<input_file> &inputs)
{
    std::vector<shell_row> r;
    for (size_t size : {size_t(160), size_t(100 * 1024)}) {
        const std::string text = text_of_size(size), what = std::to_string(size) + " bytes";
        std::string appended = input_named(inputs, text), emptied = input_named(inputs, text);
        r.push_back({">> the input, " + what, " z E , 0 " + appended + " >> " + appended, appended, text, 1});
        r.push_back({"> the input, " + what, " z E , 0 " + emptied + " > " + emptied, emptied, "", 0});
        std::string same_size = input_named(inputs, text), appended_other = input_named(inputs, text),
                    emptied_other = input_named(inputs, text);
        const std::string filtered = model_run(MODEL_LSIFT1, 932, {"z", "E", ",", "0", same_size}, text).out;
        r.push_back({">> another file of the same size, " + what, " z E , 0 " + same_size + " >> " + appended_other,
                     appended_other, text + filtered, 0});
        r.push_back({"> another file of the same size, " + what, " z E , 0 " + same_size + " > " + emptied_other,
                     emptied_other, filtered, 0});
    }
    // One file by two names: the check looks the input up by the name it
    // was opened with.
    const std::string by_path = text_of_size(160);
    std::string path_named = input_named(inputs, by_path);
    r.push_back({">> the input named by its path", " z E , 0 C:\\" + path_named + " >> " + path_named, path_named,
                 by_path, 1});
    // The shell takes an unquoted 7C for a pipe, even as the second byte of
    // ポ (83 7C); quoted, the keyword reaches the program whole.
    const std::string po_lines = "a" PO "b\r\n|\r\nc\r\n";
    std::string po_file = input_named(inputs, po_lines);
    r.push_back({"quoted " PO, " \"" PO "\" C , 0 " + po_file + " > SPO.TXT", "SPO.TXT",
                 model_run(MODEL_LSIFT1, 932, {PO, "C", ",", "0", po_file}, po_lines).out, 0});
    return r;
}

} // namespace

bool output_is_compared(const dos_row &r) { return r.output.empty() || r.output[0] == '+' || r.output[0] == '='; }

dos_rows make_dos_rows(const std::string &full_disk_drive)
{
    dos_rows r;
    r.behaviours["usage"] = usage_rows(r.inputs);
    r.behaviours["cannot open"] = cannot_open_rows();
    r.behaviours["behaviours"] = behaviour_rows(r.inputs);
    r.behaviours["dos edges"] = dos_edge_rows(r.inputs);
    r.behaviours["many blocks"] = many_block_rows(r.inputs);
    r.behaviours["command tail"] = command_tail_rows(r.inputs);
    r.behaviours["full disk"] = full_disk_rows(r.inputs, full_disk_drive);
    r.behaviours["output is input"] = output_is_input_rows(r.inputs);
    r.shell = shell_rows(r.inputs);
    return r;
}
