// The read loop and the verdict, run in memory: every behaviour case with
// its expected bytes, through the plain model and through every path of the
// program's read loop.
#include "behaviour_cases.h"
#include "bytes.h"
#include "every_path.h"
#include "messages.h"
#include "model.h"
#include "filter/run.h"
#include "support/memory_files.h"

#include <gtest/gtest.h>

namespace {

using args_t = std::vector<std::string>;

void expect_run(model_edition e, const args_t &args, const std::string &input, const std::string &want,
                int want_code, int code_page = 932, uint64_t fail_at = UINT64_MAX)
{
    model_result model = model_run(e, code_page, args, input, fail_at);
    EXPECT_EQ(want_code, model.exit_code) << "model";
    EXPECT_EQ("", first_difference(want, model.out)) << "model";
    EXPECT_TRUE(same_on_every_path(e, code_page, args, input, want, want_code, SMALL_READS, fail_at));
}

TEST(run, behaviour_cases)
{
    for (const behaviour_case &c : behaviour_cases()) {
        for (model_edition e : {MODEL_LSIFT3, MODEL_LSIFT1}) {
            if (!case_runs_for(c, e))
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + model_name(e) + ", arguments " +
                         hex(c.args[0]) + "| " + c.args[1] + " | " + hex(c.args[2]) + "| " + hex(c.args[3]));
            args_t args = c.args;
            args.push_back("f");
            expect_run(e, args, c.input, expected_output(c, e, "f"), c.exit_code, c.code_page);
        }
    }
}

TEST(run, read_error_after_open)
{
    const std::string message = unreadable_message("f");
    const args_t all = {"z", "E", ",", "0", "f"};
    expect_run(MODEL_LSIFT3, all, "ab\ncd\nef\n", "ab\r\n" + message, 1, 932, 4);
    expect_run(MODEL_LSIFT3, all, "ab\ncd\nef\n", "ab\r\ncd\r\n" + message, 1, 932, 6);
    expect_run(MODEL_LSIFT3, all, "ab\r\ncd\n", message, 1, 932, 3);  // CR, then the read fails
    expect_run(MODEL_LSIFT1, all, "ab\n", message, 1, 932, 0);
}

// A line is over the limit as soon as the byte after its limit is no CR:
// the run stops there and reads no further, so a read that would fail
// after that byte is never made. After a CR it reads on, for an LF may
// make it a CR LF.
TEST(run, line_over_the_limit_is_told_before_a_later_read_fails)
{
    for (model_edition e : {MODEL_LSIFT3, MODEL_LSIFT1}) {
        const size_t limit = model_line_limit(e);
        const args_t all = {"z", "E", ",", "0", "f"};
        const std::string over = "ab\n" + std::string(limit + 1, 'x') + "\n";
        expect_run(e, all, over, "ab\r\n" + too_long_message("f", 2, limit), 2, 932, 3 + limit + 1);
        const std::string cr = "ab\n" + std::string(limit, 'x') + "\r\n";
        expect_run(e, all, cr, "ab\r\n" + unreadable_message("f"), 1, 932, 3 + limit + 1);
    }
}

// What main returns after the usage text, whole: Linux and DOS keep 8 bits
// of it, so both programs show 255 there, but a Windows caller sees -1 from
// Lsift3 and 255 from LSIFT1.
TEST(run, usage_exit_code_whole)
{
    for (model_edition e : {MODEL_LSIFT3, MODEL_LSIFT1}) {
        const edition &ed = program_edition(e);
        byte_sets sets;
        fill_byte_sets(sets, 932);
        std::string room(4096, '\0');
        memory_output sink = {reinterpret_cast<uint8_t *>(room.data()), room.size(), 0};
        uint8_t buf[512];
        text_out out = text_to_fd(memory_output_open(&sink), buf, sizeof buf);
        const char *argv[] = {ed.name, "a", "C", ",", "0", nullptr};
        EXPECT_EQ(e == MODEL_LSIFT3 ? -1 : 255, filter_main(ed, sets, 5, argv, out)) << model_name(e);
        EXPECT_NE(0u, sink.len) << model_name(e);  // the usage text, its bytes checked end to end
        raw_close(out.fd);
    }
}

} // namespace
