// End to end: the built programs on fixture files, standard output compared
// byte for byte, and the exit code. The programs and a runner in front of
// them (for instance an emulator) can be set from the environment:
// LSIFT_E2E_LSIFT3, LSIFT_E2E_LSIFT1, LSIFT_E2E_RUNNER.
#include "behaviour_cases.h"
#include "bytes.h"
#include "messages.h"
#include "support/process.h"
#include "support/scratch_test.h"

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

using e2e = scratch_test;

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

// Every behaviour case of the in-memory tests, through the real programs.
// The cases under other code pages are left to the code-page test below.
TEST_F(e2e, behaviour_cases)
{
    int n = 0;
    for (const behaviour_case &c : behaviour_cases()) {
        if (c.code_page != 932)
            continue;
        std::string path = file("case" + std::to_string(n++) + ".txt", c.input);
        for (model_edition e : {MODEL_LSIFT3, MODEL_LSIFT1}) {
            if (!case_runs_for(c, e))
                continue;
            const char *edition = model_name(e);
            std::vector<std::string> args = c.args;
            args.push_back(path);
            child_result got = run(edition, args);
            EXPECT_EQ(hex(expected_output(c, e, path)), hex(got.out)) << c.name << ", " << edition;
            EXPECT_EQ(c.exit_code, got.exit_code) << c.name << ", " << edition;
            EXPECT_EQ("", got.err) << c.name << ", " << edition;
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
