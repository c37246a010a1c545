// LSIFT1.EXE, the MS-DOS program, under DOSBox or on FreeDOS under QEMU
// (--freedos BOOT_FLOPPY). Every row runs in one session (dos_session.h):
// LAUNCH.EXE starts LSIFT1.EXE once per row with the exact command tail and
// its standard output in a file, and the shell runs its own commands. Each
// test compares the output file and the exit code of its rows with what the
// host tests expect (dos_rows.h): the behaviour table, the usage fixture,
// the message texts and the plain model.
#include "dos_rows.h"
#include "dos_session.h"

#include "bytes.h"
#include "support/difference.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The boot floppy of FreeDOS, from --freedos; "": the session runs under
// DOSBox.
std::string freedos_boot_floppy;

class dos : public ::testing::Test {
protected:
    static dos_rows rows;
    static dos_session session;

    static void SetUpTestSuite()
    {
        rows = make_dos_rows(full_disk_drive(freedos_boot_floppy));
        session = run_dos_session(rows, freedos_boot_floppy);
    }

    static void TearDownTestSuite()
    {
        if (!::testing::UnitTest::GetInstance()->current_test_suite()->Failed())
            remove_scratch_dir(session.dir);
        else
            std::printf("The session's files are kept in %s\n", session.dir.c_str());
    }

    static void check(const std::string &behaviour)
    {
        const std::vector<dos_row> &table = rows.behaviours.at(behaviour);
        const std::vector<dos_result> &got = session.behaviours.at(behaviour);
        for (size_t i = 0; i < table.size(); ++i) {
            const dos_row &r = table[i];
            EXPECT_LE(r.tail.size(), TAIL_MAX) << r.name;
            ASSERT_TRUE(got[i].ran) << r.name << ": no result; the session said:\n" << session.log;
            EXPECT_EQ(0, got[i].how) << r.name;
            EXPECT_GT(got[i].stack, 0) << r.name << ": the stack was not measured";
            EXPECT_LT(got[i].stack, DOS_STACK_MIN) << r.name;
            EXPECT_EQ(r.exit_code, got[i].exit_code) << r.name;
            if (output_is_compared(r)) {
                EXPECT_EQ("", first_difference(r.want, got[i].out)) << r.name << ", tail " << hex(r.tail);
            }
        }
    }
};
dos_rows dos::rows;
dos_session dos::session;

TEST_F(dos, usage_text_and_255_when_words_are_missing) { check("usage"); }

TEST_F(dos, missing_files_and_directories_cannot_be_opened) { check("cannot open"); }

TEST_F(dos, behaviour_cases_of_the_host_tests) { check("behaviours"); }

TEST_F(dos, long_line_numbers_and_trail_byte_keywords) { check("dos edges"); }

TEST_F(dos, inputs_of_many_read_blocks_agree_with_the_model) { check("many blocks"); }

TEST_F(dos, command_tail_split_by_the_dos_rules) { check("command tail"); }

TEST_F(dos, full_disk_is_a_failed_write) { check("full disk"); }

TEST_F(dos, output_onto_the_input_and_onto_other_files) { check("output is input"); }

TEST_F(dos, output_onto_the_input_through_the_shell)
{
    for (size_t i = 0; i < rows.shell.size(); ++i) {
        const shell_row &r = rows.shell[i];
        ASSERT_TRUE(session.shell[i].ran) << r.name << ": no result; the session said:\n" << session.log;
        EXPECT_EQ(r.exit_code, session.shell[i].exit_code) << r.name;
        EXPECT_EQ("", first_difference(r.want, session.shell[i].out)) << r.name;
    }
}

TEST_F(dos, nothing_goes_to_standard_error) { EXPECT_EQ("", hex(session.standard_error)); }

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
