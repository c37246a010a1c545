// End to end: the built programs on fixture files, standard output compared
// byte for byte, and the exit code. The programs and a runner in front of
// them (for instance an emulator) can be set from the environment:
// LSIFT_E2E_LSIFT3, LSIFT_E2E_LSIFT1, LSIFT_E2E_RUNNER.
#include "bytes.h"
#include "messages.h"
#include "process.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string setting(const char *name, const char *fallback)
{
    const char *v = std::getenv(name);
    return v != nullptr && *v != 0 ? v : fallback;
}

std::string program(const char *edition)
{
    return std::string(edition) == "Lsift3" ? setting("LSIFT_E2E_LSIFT3", LSIFT3_PROGRAM)
                                            : setting("LSIFT_E2E_LSIFT1", LSIFT1_PROGRAM);
}

// env: variables set for the program, "<unset>" to take one out.
// stdout_path: where standard output goes instead of a pipe ("" for a pipe,
// "-" for a closed descriptor).
child_result run(const char *edition, const std::vector<std::string> &args,
                 const std::vector<std::pair<std::string, std::string>> &env = {},
                 const std::string &stdout_path = "")
{
    child_setup setup;
    std::string runner = setting("LSIFT_E2E_RUNNER", "");
    if (!runner.empty())
        setup.argv.push_back(runner);
    setup.argv.push_back(program(edition));
    setup.argv.insert(setup.argv.end(), args.begin(), args.end());
    for (const auto &[name, value] : env) {
        if (value == "<unset>")
            setup.unset_env.push_back(name);
        else
            setup.env.emplace_back(name, value);
    }
    int out_fd = -1;
    if (stdout_path == "-")
        setup.stdout_fd = STDOUT_CLOSED;
    else if (!stdout_path.empty())
        setup.stdout_fd = out_fd = open(stdout_path.c_str(), O_WRONLY | O_CLOEXEC);
    child_result r = run_child(setup);
    if (out_fd >= 0)
        close(out_fd);
    return r;
}

class e2e : public ::testing::Test {
protected:
    static std::string dir;
    static void SetUpTestSuite() { dir = make_scratch_dir("lsift-e2e"); }
    static void TearDownTestSuite() { remove_scratch_dir(dir); }
    static std::string file(const std::string &name, const std::string &content) { return write_file(dir, name, content); }
};
std::string e2e::dir;

TEST_F(e2e, usage_text_when_arguments_are_missing)
{
    std::string path = file("present.txt", "a\n");
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        const std::string usage = fixture(std::string("usage-") + edition + ".txt");
        std::vector<std::string> args;
        for (const std::string next : {"a", "C", ",", "0"}) {
            child_result r = run(edition, args);
            EXPECT_EQ(hex(usage), hex(r.out)) << edition << " " << args.size();
            EXPECT_EQ(255, r.exit_code);  // -1 for Lsift3 shows as 255
            EXPECT_EQ("", r.err);
            args.push_back(next);
        }
        child_result r = run(edition, {path, path, path, path});  // four arguments, even with a file
        EXPECT_EQ(hex(usage), hex(r.out));
    }
}

TEST_F(e2e, input_that_cannot_be_opened)
{
    const std::string missing = dir + "/missing.csv";
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        for (const std::string &path : {missing, dir}) {  // a directory cannot be opened as input
            child_result r = run(edition, {"a", "C", ",", "0", path});
            EXPECT_EQ(hex(not_found_message(path)), hex(r.out)) << edition << " " << path;
            EXPECT_EQ(1, r.exit_code);
            EXPECT_EQ("", r.err);
        }
    }
}

TEST_F(e2e, filters_a_file)
{
    std::string path = file("addresses.csv", "1," YOKOHAMA "\r\n2," HYO "\r\n3,x\n4," YOKOHAMA);
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        child_result c = run(edition, {YOKOHAMA, "C", ",", "2", path});
        EXPECT_EQ(hex("1," YOKOHAMA "\r\n4," YOKOHAMA "\r\n"), hex(c.out)) << edition;
        EXPECT_EQ(0, c.exit_code);
        child_result e = run(edition, {YOKOHAMA, "E", ",", "0", path, "extra", "args"});
        EXPECT_EQ(hex("2," HYO "\r\n3,x\r\n"), hex(e.out)) << edition;
        EXPECT_EQ(0, e.exit_code);
        EXPECT_EQ("", e.err);
    }
}

// The reading rules through the real programs: one row a behaviour.
TEST_F(e2e, reading_rules)
{
    struct row { const char *name, *edition; std::vector<std::string> args; std::string input, want; } rows[] = {
        {"crlf and lone cr", "both", {"z", "E", ",", "0"}, "a\r\nb\rc\nd\n", "a\r\nb\rc\r\nd\r\n"},
        {"ctrl-z ends the input", "both", {"z", "E", ",", "0"}, "a\nb\x1a" "c\nd\n", "a\r\nb\r\n"},
        {"last line without lf", "both", {"b", "C", ",", "0"}, "a\nb", "b\r\n"},
        {"nul bytes", "both", {"b", "C", ",", "0"}, bytes("a\0b\nc\n", 6), bytes("a\0b\r\n", 5)},
        {"empty keyword", "LSIFT1", {"", "C", ",", "0"}, "a\n\nb\n", "a\r\n\r\nb\r\n"},
        {"empty keyword", "Lsift3", {"", "C", ",", "0"}, "a\n\nb\n", "a\r\nb\r\n"},
        {"empty keyword, field", "Lsift3", {"", "C", ",", "2"}, "a,b\na,\n", "a,b\r\n"},
        {"field ' 2'", "both", {"b", "C", ",", " 2"}, "b,a\na,b\n", "a,b\r\n"},
        {"field '+2'", "both", {"b", "C", ",", "+2"}, "b,a\na,b\n", "a,b\r\n"},
        {"field '-2'", "both", {"b", "C", ",", "-2"}, "b,a\na,b\n", "b,a\r\na,b\r\n"},
        {"field 'abc'", "both", {"b", "C", ",", "abc"}, "b,a\na,b\n", "b,a\r\na,b\r\n"},
        {"field ''", "both", {"b", "C", ",", ""}, "b,a\na,b\n", "b,a\r\na,b\r\n"},
        {"field 65538", "LSIFT1", {"b", "C", ",", "65538"}, "b,a\na,b\n", "a,b\r\n"},
        {"field 65538", "Lsift3", {"b", "C", ",", "65538"}, "b,a\na,b\n", ""},
        {"field 4294967298", "Lsift3", {"b", "C", ",", "4294967298"}, "b,a\na,b\n", "a,b\r\n"},
        {"backslash trail byte", "both", {"x", "C", "\\", "2"}, HYO "\\x\nx" HYO "\n", HYO "\\x\r\n"},
        {"katakana delimiter", "Lsift3", {"b", "C", HALF_A, "2"}, "a" HALF_A "b\n", "a" HALF_A "b\r\n"},
        {"lower-case mode", "both", {"a", "c", ",", "0"}, "a\n", ""},
    };
    int n = 0;
    for (const row &r : rows) {
        std::string path = file("rule" + std::to_string(n++) + ".txt", r.input);
        for (const char *edition : {"Lsift3", "LSIFT1"}) {
            if (std::string(r.edition) != "both" && r.edition != std::string(edition))
                continue;
            std::vector<std::string> args = r.args;
            args.push_back(path);
            child_result got = run(edition, args);
            EXPECT_EQ(hex(r.want), hex(got.out)) << r.name << " " << edition;
            EXPECT_EQ(0, got.exit_code) << r.name << " " << edition;
        }
    }
}

TEST_F(e2e, keyword_inside_a_character_by_edition_and_code_page)
{
    // ア is 83 41; under 949, B0 41 is one character, under 932 B0 is ｰ.
    std::string path = file("kana.txt", KANA_A "\n\xB0\x41\n");
    struct row { const char *edition, *code_page; std::string want; } rows[] = {
        {"Lsift3", "<unset>", "\xB0\x41\r\n"}, {"Lsift3", "", "\xB0\x41\r\n"},
        {"Lsift3", "932", "\xB0\x41\r\n"}, {"Lsift3", "949", ""}, {"Lsift3", "936", ""},
        {"Lsift3", "1252", KANA_A "\r\n\xB0\x41\r\n"}, {"Lsift3", "abc", KANA_A "\r\n\xB0\x41\r\n"},
        {"Lsift3", " 932", KANA_A "\r\n\xB0\x41\r\n"},
        {"LSIFT1", "949", KANA_A "\r\n\xB0\x41\r\n"}, {"LSIFT1", "<unset>", KANA_A "\r\n\xB0\x41\r\n"},
    };
    for (const row &r : rows) {
        child_result got = run(r.edition, {"A", "C", ",", "0", path}, {{"LSIFT_CODEPAGE", r.code_page}});
        EXPECT_EQ(hex(r.want), hex(got.out)) << r.edition << " " << r.code_page;
        EXPECT_EQ(0, got.exit_code);
    }
}

TEST_F(e2e, line_longer_than_the_limit)
{
    struct row { const char *edition; size_t limit; } rows[] = {{"Lsift3", 200000}, {"LSIFT1", 10000}};
    for (const row &r : rows) {
        std::string path = file("long.txt", "a\n" + std::string(r.limit, 'x') + "\r\n" +
                                                std::string(r.limit + 1, 'x') + "\nb\n");
        child_result got = run(r.edition, {"x", "E", ",", "0", path});
        // "<path> の 3 行目が LIMIT バイトを超えています｡"
        EXPECT_EQ(hex("a\r\n" + too_long_message(path, 3, r.limit)), hex(got.out));
        EXPECT_EQ(2, got.exit_code);
    }
}

TEST_F(e2e, output_that_cannot_be_written)
{
    std::string path = file("some.txt", "a\nb\n");
    for (const char *edition : {"Lsift3", "LSIFT1"}) {
        for (const char *target : {"/dev/full", "-"}) {
            child_result r = run(edition, {"z", "E", ",", "0", path}, {}, target);
            EXPECT_EQ(3, r.exit_code) << edition << " " << target;
            EXPECT_EQ("", r.err);
            r = run(edition, {}, {}, target);  // the usage text too
            EXPECT_EQ(3, r.exit_code) << edition << " " << target;
        }
    }
}

} // namespace
