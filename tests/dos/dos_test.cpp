// LSIFT1.EXE, the MS-DOS program, under DOSBox or on FreeDOS under QEMU
// (--freedos BOOT_FLOPPY). Every case runs in one session: the test writes
// the input files and the list of cases, LAUNCH.EXE starts LSIFT1.EXE once
// per case with the exact command tail and its standard output in a file,
// and the test compares each output and exit code with what the host tests
// expect: the behaviour table, the usage fixture, the message texts and the
// plain model. Both DOSes run the same cases and expect the same results;
// only the full disk's drive letter differs.
#include "behaviour_cases.h"
#include "bytes.h"
#include "messages.h"
#include "model.h"
#include "process.h"
#include "scratch_files.h"
#include "split_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace {

constexpr size_t TAIL_MAX = 126;  // bytes of a DOS command tail
constexpr size_t LINE_LIMIT = model_line_limit(MODEL_LSIFT1);

struct dos_row {
    std::string name;
    std::string tail;    // the command tail, byte for byte
    std::string want;    // standard output; with output "+NAME", the whole file NAME afterwards
    int exit_code;
    // Where standard output goes: "", a file of its own; "+NAME", the end of
    // the session's file NAME (as >> NAME does); "=NAME", NAME emptied or
    // created (as > NAME does); else that DOS path, created and not compared.
    std::string output;
};

// A file of the session's drive C:, 8.3 names only.
struct input_file {
    std::string name;
    std::string bytes;
};

// The rows and inputs of every behaviour, built once and run in one session.
std::map<std::string, std::vector<dos_row>> rows;
std::vector<input_file> inputs;

// The boot floppy of FreeDOS, from --freedos; "": the session runs under
// DOSBox.
std::string freedos_boot_floppy;

// The drive of the small empty floppy: DOSBox mounts it as D:, QEMU has it
// as the second floppy drive.
std::string floppy_drive() { return freedos_boot_floppy.empty() ? "D:" : "B:"; }

std::string read_file(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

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

std::string input_named(const std::string &bytes)
{
    std::string name = "I" + std::to_string(inputs.size()) + ".TXT";
    inputs.push_back({name, bytes});
    return name;
}

// LSIFT1 with args (keyword, mode, delimiter, field number) on a file that
// holds input; the model says what it writes.
dos_row filter_row(const std::string &name, const std::vector<std::string> &args, const std::string &input)
{
    std::string file = input_named(input);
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
std::string hazard_text(uint32_t seed, size_t size)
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

// A FAT12 floppy image of 160 KiB, empty: 313 clusters of 512 bytes.
std::string empty_floppy()
{
    std::string img(320 * 512, '\0');
    const unsigned char boot[] = {
        0xEB, 0x3C, 0x90, 'L', 'S', 'I', 'F', 'T', 'T', 'S', 'T',
        0x00, 0x02,  // bytes per sector
        0x01,        // sectors per cluster
        0x01, 0x00,  // reserved sectors
        0x02,        // FATs
        0x40, 0x00,  // root directory entries
        0x40, 0x01,  // sectors
        0xFE,        // media: single-sided, 8 sectors per track
        0x01, 0x00,  // sectors per FAT
        0x08, 0x00,  // sectors per track
        0x01, 0x00,  // heads
    };
    img.replace(0, sizeof boot, reinterpret_cast<const char *>(boot), sizeof boot);
    img[510] = char(0x55);
    img[511] = char(0xAA);
    for (size_t fat : {512u, 1024u})
        img.replace(fat, 3, "\xFE\xFF\xFF");
    return img;
}

// --- the behaviours ---------------------------------------------------------

std::vector<dos_row> usage_rows()
{
    const std::string usage = fixture("usage-LSIFT1.txt");
    const std::string file = input_named("a\n");  // four words are too few, even when they name a file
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
std::vector<dos_row> behaviour_rows()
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
        std::string file = input_named(c.input);
        std::string tail;
        for (const std::string &a : c.args)
            tail += " " + dos_word(a);
        r.push_back({c.name, tail + " " + file, expected_output(c, MODEL_LSIFT1, file), c.exit_code, ""});
    }
    return r;
}

// Where the DOS build's own arithmetic is at stake: a line number past
// 16 bits in the message, a keyword that is a trail byte.
std::vector<dos_row> dos_edge_rows()
{
    std::string many;
    for (int i = 0; i < 70000; ++i)
        many += "a\n";
    const std::string kana = KANA_A "\nA\n" HYO "\n";
    return {
        filter_row("line 70001 over the limit", {"b", "C", ",", "0"}, many + std::string(LINE_LIMIT + 1, 'x') + "\n"),
        filter_row("\\ is found in 表", {"\\", "C", ",", "0"}, kana),
        filter_row("A in ア, mode E", {"A", "E", ",", "0"}, kana),
        filter_row("katakana delimiter", {"b", "C", HALF_A, "2"}, "a" HALF_A "b\nb" HALF_A "a\n"),
    };
}

// Inputs of many read blocks with every hazard byte, against the model.
std::vector<dos_row> many_block_rows()
{
    std::vector<dos_row> r;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        std::string text = hazard_text(seed, 40000);
        std::string file = input_named(text);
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
    std::string large = hazard_text(4, 2 * 1024 * 1024);
    r.push_back(filter_row("2 MB, mode C", {HYO, "C", ",", "0"}, large));
    r.push_back(filter_row("2 MB, mode E, field 2", {"a", "E", ",", "2"}, large));
    return r;
}

// The lines of L.TXT, each chosen by one reading of a command tail: those
// of split_lines.h and one more.
#define L_BACKSLASH_QUOTE "a\\\"b\r\n"

std::vector<dos_row> command_tail_rows()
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
std::vector<dos_row> full_disk_rows()
{
    std::string text;
    while (text.size() < 200 * 1024)
        text += "a line of a file larger than the disk\r\n";
    std::string file = input_named(text);
    return {{"output larger than the disk", " z E , 0 " + file, "", 3, floppy_drive() + "\\FULL.TXT"}};
}

// Lines of text, cut to exactly size bytes.
std::string lines_of(size_t size)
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
std::vector<dos_row> output_is_input_rows()
{
    const std::string big = lines_of(3 * 8192), kb100 = lines_of(100 * 1024), b160 = lines_of(160);
    const std::string small = "a\r\nb\r\n", other = "c\r\nd\r\ne\r\n";
    std::vector<dos_row> r;
    for (const auto &[what, text] : std::vector<std::pair<std::string, std::string>>{
             {"larger than one read", big}, {"smaller than one read", small}, {"160 bytes", b160}, {"100 KB", kb100}}) {
        std::string appended = input_named(text), emptied = input_named(text);
        r.push_back({">> the input, " + what, " z E , 0 " + appended, text, 1, "+" + appended});
        r.push_back({"> the input, " + what, " z E , 0 " + emptied, "", 0, "=" + emptied});
    }
    std::string copy_of = input_named(small), copy = input_named(small), empty = input_named("");
    std::string other_of = input_named(small), other_file = input_named(other), created = input_named(other);
    const std::string filtered = model_run(MODEL_LSIFT1, 932, {"z", "E", ",", "0", copy_of}, small).out;
    r.push_back({">> another file of the same size", " z E , 0 " + copy_of, small + filtered, 0, "+" + copy});
    r.push_back({">> another file of another size", " z E , 0 " + other_of, other + filtered, 0, "+" + other_file});
    r.push_back({"> another file", " z E , 0 " + other_of, filtered, 0, "=" + created});
    r.push_back({">> an empty file", " z E , 0 " + empty, "", 0, "+" + empty});
    return r;
}

// A command of the DOS shell, with the shell's own redirection: its exit
// code, and the bytes of one file afterwards.
struct shell_row {
    std::string name;
    std::string command;  // the line after "LSIFT1"
    std::string file;     // the file compared
    std::string want;
    int exit_code;
};

// The shell, not the launcher, opens standard output here: each shell
// empties a file for > and appends for >> in its own way, and LSIFT1 must
// tell its input from it however it was done.
std::vector<shell_row> shell_rows()
{
    std::vector<shell_row> r;
    for (size_t size : {size_t(160), size_t(100 * 1024)}) {
        const std::string text = lines_of(size), what = std::to_string(size) + " bytes";
        std::string appended = input_named(text), emptied = input_named(text);
        r.push_back({">> the input, " + what, " z E , 0 " + appended + " >> " + appended, appended, text, 1});
        r.push_back({"> the input, " + what, " z E , 0 " + emptied + " > " + emptied, emptied, "", 0});
        std::string same_size = input_named(text), appended_other = input_named(text),
                    emptied_other = input_named(text);
        const std::string filtered = model_run(MODEL_LSIFT1, 932, {"z", "E", ",", "0", same_size}, text).out;
        r.push_back({">> another file of the same size, " + what, " z E , 0 " + same_size + " >> " + appended_other,
                     appended_other, text + filtered, 0});
        r.push_back({"> another file of the same size, " + what, " z E , 0 " + same_size + " > " + emptied_other,
                     emptied_other, filtered, 0});
    }
    // One file by two names: the check looks the input up by the name it
    // was opened with.
    const std::string by_path = lines_of(160);
    std::string path_named = input_named(by_path);
    r.push_back({">> the input named by its path", " z E , 0 C:\\" + path_named + " >> " + path_named, path_named,
                 by_path, 1});
    // The shell takes an unquoted 7C for a pipe, even as the second byte of
    // ポ (83 7C); quoted, the keyword reaches the program whole.
    const std::string po_lines = "a" PO "b\r\n|\r\nc\r\n";
    std::string po_file = input_named(po_lines);
    r.push_back({"quoted " PO, " \"" PO "\" C , 0 " + po_file + " > SPO.TXT", "SPO.TXT",
                 model_run(MODEL_LSIFT1, 932, {PO, "C", ",", "0", po_file}, po_lines).out, 0});
    return r;
}

// EL.BAT, called after each shell command: appends "EL N" to SHELL.TXT, N
// the exit code (IF ERRORLEVEL n holds for n and above, so the last one
// that holds wins).
const char ERRORLEVEL_BAT[] = "@ECHO OFF\r\nSET EL=0\r\nIF ERRORLEVEL 1 SET EL=1\r\nIF ERRORLEVEL 2 SET EL=2\r\n"
                              "IF ERRORLEVEL 3 SET EL=3\r\nIF ERRORLEVEL 4 SET EL=4\r\nIF ERRORLEVEL 255 SET EL=255\r\n"
                              "ECHO EL %EL% >> SHELL.TXT\r\n";

// --- the session ------------------------------------------------------------

struct dos_result {
    bool ran = false;
    std::string out;
    int exit_code = -1;
    int how = -1;  // 0: the program ended normally
    int stack = -1;  // the deepest the stack went, in bytes (0: not measured)
};

class dos : public ::testing::Test {
protected:
    static std::string dir;
    static std::string session_log;
    static std::string standard_error;
    static std::map<std::string, std::vector<dos_result>> results;
    static std::vector<shell_row> shell_table;
    static std::vector<dos_result> shell_results;

    static void SetUpTestSuite()
    {
        rows["usage"] = usage_rows();
        rows["cannot open"] = cannot_open_rows();
        rows["behaviours"] = behaviour_rows();
        rows["dos edges"] = dos_edge_rows();
        rows["many blocks"] = many_block_rows();
        rows["command tail"] = command_tail_rows();
        rows["full disk"] = full_disk_rows();
        rows["output is input"] = output_is_input_rows();
        shell_table = shell_rows();

        dir = make_scratch_dir("lsift-dos");
        for (const char *exe : {LSIFT1_DOS_EXE, LAUNCH_DOS_EXE}) {
            std::string name = exe;
            write_file(dir, name.substr(name.rfind('/') + 1), read_file(exe));
        }
        for (const input_file &f : inputs)
            write_file(dir, f.name, f.bytes);
        mkdir((dir + "/SUBDIR").c_str(), 0755);
        std::string floppy = write_file(dir, "FULL.IMA", empty_floppy());

        std::string list;
        std::vector<std::string> outputs;  // the session's file that holds each case's output; "": none
        for (const auto &[behaviour, table] : rows) {
            for (const dos_row &r : table) {
                EXPECT_LE(r.tail.size(), TAIL_MAX) << r.name;
                std::string out = r.output.empty() ? "O" + std::to_string(outputs.size()) + ".TXT"
                                  : r.output[0] == '=' ? r.output.substr(1)
                                                       : r.output;
                list += char(r.tail.size()) + r.tail + char(out.size()) + out;
                bool compared = r.output.empty() || r.output[0] == '+' || r.output[0] == '=';
                outputs.push_back(!compared ? "" : r.output.empty() ? out : r.output.substr(1));
            }
        }
        write_file(dir, "CASES.DAT", list);
        std::string shell_bat = "@ECHO OFF\r\n";
        for (const shell_row &r : shell_table)
            shell_bat += "LSIFT1" + r.command + "\r\nCALL EL.BAT\r\n";
        write_file(dir, "SHELL.BAT", shell_bat);
        write_file(dir, "EL.BAT", ERRORLEVEL_BAT);

        child_setup setup;
        if (freedos_boot_floppy.empty())
            setup.argv = {"/bin/sh", DOSBOX_RUNNER, dir, "imgmount d " + floppy + " -t floppy", "CALL SHELL.BAT",
                          "LAUNCH"};
        else
            setup.argv = {"/usr/bin/env", "python3", FREEDOS_RUNNER, freedos_boot_floppy, dir, floppy, "CALL SHELL.BAT",
                          "LAUNCH"};
        const char *dos_name = freedos_boot_floppy.empty() ? "DOSBox" : "FreeDOS";
        auto start = std::chrono::steady_clock::now();
        child_result session = run_child(setup, 400);  // the runners stop the emulator first
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        session_log = session.out + session.err;
        std::printf("%zu cases and %zu shell commands in one %s session of %.1f s\n", outputs.size(),
                    shell_table.size(), dos_name, took.count());

        std::istringstream lines(read_file(dir + "/RESULTS.TXT"));
        size_t case_no = 0;
        int deepest = 0;
        for (const auto &[behaviour, table] : rows) {
            for (size_t i = 0; i < table.size(); ++i, ++case_no) {
                dos_result got;
                std::string line;
                if (std::getline(lines, line) &&
                    std::sscanf(line.c_str(), "%d %d %d", &got.exit_code, &got.how, &got.stack) == 3) {
                    got.ran = true;
                    deepest = std::max(deepest, got.stack);
                    if (!outputs[case_no].empty())
                        got.out = read_file(dir + "/" + outputs[case_no]);
                }
                results[behaviour].push_back(got);
            }
        }
        std::istringstream shell_lines(read_file(dir + "/SHELL.TXT"));
        for (const shell_row &r : shell_table) {
            dos_result got;
            std::string line;
            got.ran = std::getline(shell_lines, line) && std::sscanf(line.c_str(), "EL %d", &got.exit_code) == 1;
            got.out = read_file(dir + "/" + r.file);
            shell_results.push_back(got);
        }
        standard_error = read_file(dir + "/STDERR.TXT");
        std::printf("The deepest stack of a case: %d bytes (the layout keeps %d)\n", deepest, DOS_STACK_MIN);
    }

    static void TearDownTestSuite()
    {
        if (!::testing::UnitTest::GetInstance()->current_test_suite()->Failed())
            remove_scratch_dir(dir);
        else
            std::printf("The session's files are kept in %s\n", dir.c_str());
    }

    // Where got first differs from want, with the bytes around it in hex;
    // "" when they are the same.
    static std::string difference(const std::string &want, const std::string &got)
    {
        if (want == got)
            return "";
        size_t at = 0;
        while (at < want.size() && at < got.size() && want[at] == got[at])
            ++at;
        size_t from = at < 8 ? 0 : at - 8;
        return "sizes " + std::to_string(want.size()) + " and " + std::to_string(got.size()) + ", first difference at " +
               std::to_string(at) + "\n want: " + hex(want.substr(from, 24)) + "\n  got: " + hex(got.substr(from, 24));
    }

    static void check(const std::string &behaviour)
    {
        const std::vector<dos_row> &table = rows.at(behaviour);
        const std::vector<dos_result> &got = results.at(behaviour);
        for (size_t i = 0; i < table.size(); ++i) {
            const dos_row &r = table[i];
            ASSERT_TRUE(got[i].ran) << r.name << ": no result; the session said:\n" << session_log;
            EXPECT_EQ(0, got[i].how) << r.name;
            EXPECT_GT(got[i].stack, 0) << r.name << ": the stack was not measured";
            EXPECT_LT(got[i].stack, DOS_STACK_MIN) << r.name;
            EXPECT_EQ(r.exit_code, got[i].exit_code) << r.name;
            if (r.output.empty() || r.output[0] == '+') {
                EXPECT_EQ("", difference(r.want, got[i].out)) << r.name << ", tail " << hex(r.tail);
            }
        }
    }
};
std::string dos::dir;
std::string dos::session_log;
std::string dos::standard_error;
std::map<std::string, std::vector<dos_result>> dos::results;
std::vector<shell_row> dos::shell_table;
std::vector<dos_result> dos::shell_results;

TEST_F(dos, usage_text_and_255_when_words_are_missing) { check("usage"); }

TEST_F(dos, missing_files_and_directories_cannot_be_opened) { check("cannot open"); }

TEST_F(dos, behaviour_cases_of_the_host_tests) { check("behaviours"); }

TEST_F(dos, long_line_numbers_and_trail_byte_keywords) { check("dos edges"); }

TEST_F(dos, inputs_of_many_read_blocks_agree_with_the_model) { check("many blocks"); }

TEST_F(dos, command_tail_split_by_the_dos_rules) { check("command tail"); }

TEST_F(dos, full_disk_is_a_failed_write) { check("full disk"); }

TEST_F(dos, output_appended_to_the_input_reads_and_writes_nothing) { check("output is input"); }

TEST_F(dos, output_onto_the_input_through_the_shell)
{
    for (size_t i = 0; i < shell_table.size(); ++i) {
        const shell_row &r = shell_table[i];
        ASSERT_TRUE(shell_results[i].ran) << r.name << ": no result; the session said:\n" << session_log;
        EXPECT_EQ(r.exit_code, shell_results[i].exit_code) << r.name;
        EXPECT_EQ("", difference(r.want, shell_results[i].out)) << r.name;
    }
}

TEST_F(dos, nothing_goes_to_standard_error) { EXPECT_EQ("", hex(standard_error)); }

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--freedos" && i + 1 < argc) {
            freedos_boot_floppy = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [gtest options] [--freedos BOOT_FLOPPY]\n", argv[0]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
