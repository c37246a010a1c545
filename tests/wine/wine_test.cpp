// The Windows programs under wine, in what only a Windows system has: the
// ANSI code page taken from the locale, Shift-JIS arguments and file names,
// and raw command lines split by the programs themselves (started through
// launch.exe, so that wine's own quoting plays no part); and the vector
// level the programs choose on this CPU.
#include "bytes.h"
#include "cpu_flags.h"
#include "messages.h"
#include "support/process.h"
#include "support/scratch_test.h"
#include "split_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char *exe(const char *edition) { return std::string(edition) == "Lsift3" ? LSIFT3_EXE : LSIFT1_EXE; }

// Runs the program with its arguments through run-under-wine.sh, which hands
// them to wine in the locale's character set. locale: "ja_JP" and the like.
child_result run_wine(const std::string &locale, const std::vector<std::string> &words, const std::string &cwd)
{
    child_setup setup;
    setup.argv = {WINE_RUNNER};
    setup.argv.insert(setup.argv.end(), words.begin(), words.end());
    setup.env = {{"LC_ALL", locale + ".UTF-8"}, {"WINEPREFIX", WINE_PREFIX_DIR}, {"WINEDEBUG", "-all"}};
    setup.cwd = cwd;
    return run_child(setup);
}

// The path as the program sees it: drive Z: is the root of the file system.
std::string windows_path(const std::string &unix_path)
{
    std::string path = "Z:" + unix_path;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

using wine = scratch_test;

TEST_F(wine, code_page_follows_the_locale)
{
    // ア is 83 41; under 949 and 936, B0 41 is one character too, under 932
    // B0 is the half-width ｰ. LSIFT1 searches byte by byte everywhere.
    file("kana.txt", KANA_A "\n\xB0\x41\n");
    const std::string both = KANA_A "\r\n\xB0\x41\r\n";
    struct row { const char *locale, *edition; std::string want; } rows[] = {
        {"ja_JP", "Lsift3", "\xB0\x41\r\n"}, {"ko_KR", "Lsift3", ""}, {"zh_CN", "Lsift3", ""},
        {"en_US", "Lsift3", both},
        {"ja_JP", "LSIFT1", both}, {"ko_KR", "LSIFT1", both}, {"en_US", "LSIFT1", both},
    };
    for (const row &r : rows) {
        child_result got = run_wine(r.locale, {exe(r.edition), "A", "C", ",", "0", "kana.txt"}, dir);
        EXPECT_EQ(hex(r.want), hex(got.out)) << r.edition << " " << r.locale;
        EXPECT_EQ(0, got.exit_code) << r.edition << " " << r.locale;
        EXPECT_EQ("", got.err);
    }
}

TEST_F(wine, usage_text_is_the_same_under_every_code_page)
{
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        const std::string usage = fixture(std::string("usage-") + edition + ".txt");
        for (const char *locale : {"ja_JP", "ko_KR", "en_US"}) {
            child_result got = run_wine(locale, {exe(edition), "a", "C", ",", "0"}, dir);
            EXPECT_EQ(hex(usage), hex(got.out)) << edition << " " << locale;
            EXPECT_EQ(255, got.exit_code) << edition << " " << locale;  // -1 for Lsift3 shows as 255
            EXPECT_EQ("", got.err);
        }
    }
}

// A Windows caller sees the whole exit code, where Linux and DOS keep 8
// bits of it: cmd.exe's %ERRORLEVEL% after the usage text.
TEST_F(wine, usage_exit_code_as_cmd_sees_it)
{
    std::string batch = "@echo off\r\n";
    for (const char *edition : {"Lsift3", "LSIFT1"})
        batch += "\"" + windows_path(exe(edition)) + "\" a C , 0 > NUL\r\necho %ERRORLEVEL%\r\n";
    file("USAGE.BAT", batch);
    child_result got = run_wine("ja_JP", {"cmd", "/c", "USAGE.BAT"}, dir);
    EXPECT_EQ("-1\r\n255\r\n", got.out);  // Lsift3, then LSIFT1
    EXPECT_EQ("", got.err);
}

TEST_F(wine, shift_jis_file_names)
{
    // The file is named 表.csv on disk (UTF-8); the programs get its name as
    // 95 5C and open it through the ANSI code page.
    file("\xE8\xA1\xA8.csv", "1,a\n2,b\n");
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        child_result found = run_wine("ja_JP", {exe(edition), "a", "C", ",", "0", HYO ".csv"}, dir);
        EXPECT_EQ(hex("1,a\r\n"), hex(found.out)) << edition;
        EXPECT_EQ(0, found.exit_code);
        child_result missing = run_wine("ja_JP", {exe(edition), "a", "C", ",", "0", HYO "x.csv"}, dir);
        EXPECT_EQ(hex(not_found_message(HYO "x.csv")), hex(missing.out)) << edition;
        EXPECT_EQ(1, missing.exit_code);
        EXPECT_EQ("", missing.err);
    }
}

TEST_F(wine, output_bytes_are_converted_once)
{
    // CR LF in, CR LF out; a lone CR stays; Ctrl-Z ends the input. Nothing of
    // the C runtime's own text mode shows.
    file("modes.txt", "a\rb\nc\r\r\nd\r\n\x1A" "e\n");
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        child_result got = run_wine("ja_JP", {exe(edition), "z", "E", ",", "0", "modes.txt"}, dir);
        EXPECT_EQ(hex("a\rb\r\nc\r\r\nd\r\n"), hex(got.out)) << edition;
        EXPECT_EQ(0, got.exit_code);
    }
}

TEST_F(wine, standard_output_that_is_the_input)
{
    // Redirected by cmd.exe, as a Windows user would, so that the output is a
    // handle opened by Windows: the same file by its volume serial number and
    // file index. Appended to, nothing is read or written; emptied first, it
    // is an empty input.
    const std::string input = "a\r\nb\r\n";
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        for (const char *redirect : {">>", ">"}) {
            const std::string path = file("self.csv", input);
            child_result got = run_wine(
                "ja_JP", {"cmd", "/c", windows_path(exe(edition)), "z", "E", ",", "0", "self.csv", redirect, "self.csv"},
                dir);
            const bool appended = std::string(redirect) == ">>";
            EXPECT_EQ(appended ? 1 : 0, got.exit_code) << edition << " " << redirect;
            EXPECT_EQ(hex(appended ? input : ""), hex(read_file(path))) << edition << " " << redirect;
            EXPECT_EQ("", got.err);
        }
    }
}

// The lines of lines.txt (split_lines.h), each chosen by one reading of a
// command line.

TEST_F(wine, raw_command_lines)
{
    file("lines.txt", L_SPACE L_JOINED L_QUOTE L_BACKSLASH L_HYO L_80);
    const std::string usage3 = fixture("usage-Lsift3.txt"), usage1 = fixture("usage-LSIFT1.txt");
    const std::string all = L_SPACE L_JOINED L_QUOTE L_BACKSLASH L_HYO L_80;
    struct row {
        const char *locale;
        std::string command_line;  // as the program gets it from GetCommandLineA
        std::string lsift3, lsift1;
        int lsift3_code, lsift1_code;
    } rows[] = {
        {"ja_JP", "P \"a b\" C , 0 lines.txt", L_SPACE, L_SPACE, 0, 0},
        {"ja_JP", "P\t\"a b\"\tC\t,\t0\tlines.txt", L_SPACE, L_SPACE, 0, 0},
        {"ja_JP", "\"C:\\Program Files\\x.exe\" \"a b\" C , 0 lines.txt", L_SPACE, L_SPACE, 0, 0},
        // two quotes in a row inside a quoted part: for Lsift3 a quote that
        // ends the part, for LSIFT1 the end of one part and the start of
        // another, which here takes in the rest of the line
        {"ja_JP", "P \"a\"\"b C , 0 lines.txt", L_QUOTE, usage1, 0, 255},
        {"ja_JP", "P \"a\"\"b\" C , 0 lines.txt", usage3, L_JOINED, 255, 0},
        {"ja_JP", "P \"\"\" C , 0 lines.txt", L_QUOTE L_80, usage1, 0, 255},
        {"ja_JP", "P \"\"\"\" C , 0 lines.txt", usage3, all, 255, 0},
        // backslashes
        {"ja_JP", "P a\\\"b C , 0 lines.txt", L_QUOTE, L_QUOTE, 0, 0},
        {"ja_JP", "P a\\\\\"b c\" C , 0 lines.txt", L_BACKSLASH, L_BACKSLASH, 0, 0},
        {"ja_JP", "P a\\b C , 0 lines.txt", L_BACKSLASH, L_BACKSLASH, 0, 0},
        {"ja_JP", "P \"a\\\\\" C , 0 lines.txt", L_BACKSLASH, L_BACKSLASH, 0, 0},
        // 表 before a quote: under 932 its 5C is no backslash; under 1252
        // Lsift3 reads \" and the rest of the line is one argument
        {"ja_JP", "P \"" HYO "\" C , 0 lines.txt", L_HYO, L_HYO, 0, 0},
        {"en_US", "P \"" HYO "\" C , 0 lines.txt", usage3, L_HYO, 255, 0},
        // 80 is a lead byte for LSIFT1 only
        {"ja_JP", "P \x80\\\"a C , 0 lines.txt", L_80, usage1, 0, 255},
    };
    for (const row &r : rows) {
        file("command_line.txt", r.command_line);
        for (const char *edition : {"Lsift3", "LSIFT1"}) {
            bool is3 = std::string(edition) == "Lsift3";
            child_result got =
                run_wine(r.locale, {LAUNCH_EXE, windows_path(exe(edition)), "command_line.txt"}, dir);
            EXPECT_EQ(hex(is3 ? r.lsift3 : r.lsift1), hex(got.out)) << edition << " " << r.locale << " " << r.command_line;
            EXPECT_EQ(is3 ? r.lsift3_code : r.lsift1_code, got.exit_code) << edition << " " << r.command_line;
            EXPECT_EQ("", got.err);
        }
    }
}

// The programs take the best vector level this CPU offers, from CPUID at
// start-up, held to LSIFT_FORM's where it is lower: cpu_level.exe prints it
// as the programs' start-up finds it. On a CPU without SSE2 they would run
// the plain forms (the linux32 build's tests run those too, at the plain
// level).
TEST_F(wine, vector_level_is_the_best_the_cpu_offers_up_to_the_setting)
{
    const int offered = level_in_proc_cpuinfo();
    if (offered < 0)
        GTEST_SKIP() << "no /proc/cpuinfo";
    const struct {
        const char *setting;  // nullptr: unset
        int cap;
    } rows[] = {{nullptr, 4}, {"plain", 0}, {"sse2", 1}, {"avx2", 2}, {"avx512", 4}, {"AVX2", 4}, {"", 4}};
    for (const auto &r : rows) {
        child_setup setup;
        setup.argv = {WINE_RUNNER, CPU_LEVEL_EXE};
        setup.env = {{"LC_ALL", "ja_JP.UTF-8"}, {"WINEPREFIX", WINE_PREFIX_DIR}, {"WINEDEBUG", "-all"}};
        if (r.setting == nullptr)
            setup.unset_env = {"LSIFT_FORM"};
        else
            setup.env.push_back({"LSIFT_FORM", r.setting});
        setup.cwd = dir;
        child_result got = run_child(setup);
        // The levels in order are 0, 1, 2, 4: no capped level skips one the CPU has.
        const int want = offered < r.cap ? offered : r.cap;
        EXPECT_EQ(std::to_string(want) + "\r\n", got.out) << (r.setting == nullptr ? "(unset)" : r.setting);
        EXPECT_EQ(0, got.exit_code);
    }
}

} // namespace
