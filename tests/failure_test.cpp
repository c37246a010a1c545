// The built programs under hostile input and failing systems: paths that
// cannot be opened, FIFOs, files that fail mid-read (through the preload
// library), standard output that cannot be written, is a non-blocking pipe
// or is the input itself, huge lines and line counts in bounded memory, and
// argument bytes no fixture holds. Each case checks the exact output, the
// exit code, and that standard error stays empty.
#include "bytes.h"
#include "messages.h"
#include "model.h"
#include "support/process.h"
#include "support/fifo_writer.h"
#include "support/scratch_test.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct edition_under_test {
    const char *name;
    const char *program;
    model_edition model;
    size_t limit;
};

const edition_under_test EDITIONS[] = {
    {model_name(MODEL_LSIFT3), LSIFT3_PROGRAM, MODEL_LSIFT3, model_line_limit(MODEL_LSIFT3)},
    {model_name(MODEL_LSIFT1), LSIFT1_PROGRAM, MODEL_LSIFT1, model_line_limit(MODEL_LSIFT1)},
};

// Peak resident set allowed for a run, whatever the input.
constexpr long RSS_BOUND_KIB = 4096;

class failure : public scratch_test {
protected:
    void SetUp() override
    {
        scratch_test::SetUp();
        chmod(dir.c_str(), 0755);  // the nobody user must get in
    }
};

child_result run(const edition_under_test &ed, const std::vector<std::string> &args, child_setup setup = {})
{
    setup.argv = {ed.program};
    setup.argv.insert(setup.argv.end(), args.begin(), args.end());
    return run_child(setup);
}

// count lines "N,aaa...表", the a's width bytes long.
std::string numbered_lines(size_t count, size_t width)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += std::to_string(i) + "," + std::string(width, 'a') + HYO "\n";
    return text;
}

std::string with_crlf(const std::string &lf_text)
{
    std::string out;
    for (char c : lf_text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST_F(failure, paths_that_cannot_be_opened)
{
    std::string plain = file("plain.txt", "a\n");
    mkdir((dir + "/sub").c_str(), 0755);
    symlink((dir + "/nowhere").c_str(), (dir + "/dangling").c_str());
    symlink((dir + "/sub").c_str(), (dir + "/to_dir").c_str());
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    std::string sock_path = dir + "/sock";
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock_path.c_str());
    ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr *>(&addr), sizeof addr));
    std::string too_deep = dir + "/";
    while (too_deep.size() < 5000)
        too_deep += "./";
    too_deep += "plain.txt";  // names the file, but is longer than a path may be

    const std::string paths[] = {
        "", dir + "/missing.csv", dir + "/sub", dir + "/sub/", plain + "/", dir + "/dangling", dir + "/to_dir",
        dir + "/" + std::string(300, 'n'), too_deep, sock_path,
    };
    for (const edition_under_test &ed : EDITIONS) {
        for (const std::string &path : paths) {
            child_result r = run(ed, {"a", "C", ",", "0", path});
            EXPECT_EQ(hex(not_found_message(path)), hex(r.out)) << ed.name << " " << path.substr(0, 80);
            EXPECT_EQ(1, r.exit_code) << ed.name << " " << path.substr(0, 80);
            EXPECT_EQ("", r.err);
        }
    }
    close(sock);
}

TEST_F(failure, path_with_spaces_and_shift_jis_bytes)
{
    std::string sub = dir + "/dir " YOKOHAMA;
    mkdir(sub.c_str(), 0755);
    std::string path = sub + "/a b " HYO " " HALF_A " " PO ".csv";  // 5C and 7C as second bytes
    write_file(path, "1," HYO "\r\n2,x\r\n");
    std::string missing = sub + "/" SO " missing.csv";
    for (const edition_under_test &ed : EDITIONS) {
        child_result r = run(ed, {HYO, "C", ",", "2", path});
        EXPECT_EQ(hex("1," HYO "\r\n"), hex(r.out)) << ed.name;
        EXPECT_EQ(0, r.exit_code);
        r = run(ed, {HYO, "C", ",", "2", missing});
        EXPECT_EQ(hex(not_found_message(missing)), hex(r.out)) << ed.name;
        EXPECT_EQ(1, r.exit_code);
        EXPECT_EQ("", r.err);
    }
}

TEST_F(failure, fifo_fed_in_pieces)
{
    // The CR of a CR LF, the two bytes of ア 83 41, and the last line (no
    // line feed) each arrive in separate reads.
    const std::vector<std::string> pieces = {"1,a\r", "\n2,\x83", "\x41\n3", ",b"};
    struct row { const edition_under_test &ed; std::vector<std::string> args; std::string want; } rows[] = {
        {EDITIONS[0], {"zz", "E", ",", "0"}, "1,a\r\n2," KANA_A "\r\n3,b\r\n"},
        {EDITIONS[0], {"A", "C", ",", "2"}, ""},
        {EDITIONS[1], {"A", "C", ",", "2"}, "2," KANA_A "\r\n"},
    };
    for (const row &r : rows) {
        std::string path = fifo("pipe");
        pid_t writer = start_piece_writer(path, pieces);
        std::vector<std::string> args = r.args;
        args.push_back(path);
        child_result got = run(r.ed, args);
        EXPECT_EQ(hex(r.want), hex(got.out)) << r.ed.name << " " << r.args[0];
        EXPECT_EQ(0, got.exit_code);
        EXPECT_EQ("", got.err);
        EXPECT_TRUE(wait_quietly(writer, 10));
        unlink(path.c_str());
    }
}

TEST_F(failure, fifo_ended_by_ctrl_z_while_its_writer_holds_it_open)
{
    for (const edition_under_test &ed : EDITIONS) {
        std::string path = fifo("pipe");
        pid_t writer = start_piece_writer(path, {"a\n\x1a" "b\n"}, 30000);
        child_result r = run(ed, {"zz", "E", ",", "0", path});
        EXPECT_FALSE(r.timed_out) << ed.name;
        EXPECT_EQ(hex("a\r\n"), hex(r.out)) << ed.name;
        EXPECT_EQ(0, r.exit_code);
        EXPECT_EQ(0, waitpid(writer, nullptr, WNOHANG)) << "the program did not wait for the writer";
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        unlink(path.c_str());
    }
}

TEST_F(failure, file_that_cannot_be_read)
{
    std::string secret = file("secret.csv", "a\n");
    chmod(secret.c_str(), 0);
    std::string open_to_all = file("open.csv", "a\n");
    for (const edition_under_test &ed : EDITIONS) {
        // A copy the nobody user can run, wherever the build tree is.
        std::string program = dir + "/" + ed.name;
        write_file(program, read_file(ed.program));
        chmod(program.c_str(), 0755);
        child_setup as_nobody;
        as_nobody.argv = {program, "zz", "E", ",", "0", open_to_all};
        as_nobody.as_nobody = true;
        child_result r = run_child(as_nobody);
        EXPECT_EQ(hex("a\r\n"), hex(r.out)) << ed.name << ": the nobody user runs the program";
        as_nobody.argv.back() = secret;
        r = run_child(as_nobody);
        EXPECT_EQ(hex(not_found_message(secret)), hex(r.out)) << ed.name;
        EXPECT_EQ(1, r.exit_code);
        EXPECT_EQ("", r.err);

        // Opened, but its first read fails.
        child_setup failing;
        failing.fail_read_at = 0;
        r = run(ed, {"zz", "E", ",", "0", open_to_all}, failing);
        EXPECT_EQ(hex(unreadable_message(open_to_all)), hex(r.out)) << ed.name;
        EXPECT_EQ(1, r.exit_code);
        EXPECT_EQ("", r.err);
    }
}

TEST_F(failure, read_fails_in_the_middle_of_the_file)
{
    const std::string input = "one\r\ntwo\r\n" HYO ",x\nfour";
    std::string path = file("in.csv", input);
    // Explicit for two offsets; the model for the rest: the lines before the
    // failure whole, nothing of the line it cuts, then the message.
    child_setup at_5;
    at_5.fail_read_at = 5;
    child_result r = run(EDITIONS[0], {"zz", "E", ",", "0", path}, at_5);
    EXPECT_EQ(hex("one\r\n" + unreadable_message(path)), hex(r.out));
    EXPECT_EQ(1, r.exit_code);

    const long offsets[] = {0, 3, 4, 5, 9, 10, 11, 12, 15, long(input.size()), long(input.size()) + 1};
    const std::vector<std::string> arg_sets[] = {{"zz", "E", ",", "0", path}, {"x", "C", ",", "2", path}};
    for (const edition_under_test &ed : EDITIONS) {
        for (const std::vector<std::string> &args : arg_sets) {
            for (long at : offsets) {
                child_setup setup;
                setup.fail_read_at = at;
                child_result got = run(ed, args, setup);
                model_result want = model_run(ed.model, 932, args, input, uint64_t(at));
                EXPECT_EQ(hex(want.out), hex(got.out)) << ed.name << " " << args[0] << " fails at " << at;
                EXPECT_EQ(want.exit_code, got.exit_code) << ed.name << " fails at " << at;
                EXPECT_EQ("", got.err);
            }
        }
    }
}

// Reads and writes interrupted by signals and cut to a few bytes: every CR
// LF pair, double-byte character and line end falls across a transfer, and
// the output is still whole. Lines that all end in CR LF go out in mode E as
// runs lent from the input block, through the gathered write.
TEST_F(failure, interrupted_and_short_reads_and_writes)
{
    std::string mixed;
    for (int i = 0; i < 300; ++i)
        mixed += std::to_string(i) + ",\x83" + (i % 2 ? "\x41" : "\x7c") + "," HYO "\\," HALF_A "a" +
                 (i % 3 ? "\r\n" : "\n") + (i % 7 ? "" : "\r");
    mixed += "last," KANA_A;
    const std::string mixed_path = file("mixed.csv", mixed);
    const std::string crlf = with_crlf(numbered_lines(100, 60));
    const std::string crlf_path = file("crlf.csv", crlf);
    struct row { const std::string &input; std::vector<std::string> args; } rows[] = {
        {mixed, {"zz", "E", ",", "0", mixed_path}},
        {mixed, {"A", "C", ",", "2", mixed_path}},
        {mixed, {"\\", "E", "\\", "1", mixed_path}},
        {crlf, {"7,", "E", ",", "0", crlf_path}},
    };
    for (const edition_under_test &ed : EDITIONS) {
        for (const row &row : rows) {
            child_setup setup;
            setup.chop_io = true;
            child_result got = run(ed, row.args, setup);
            model_result want = model_run(ed.model, 932, row.args, row.input);
            EXPECT_EQ(hex(want.out), hex(got.out)) << ed.name << " " << row.args[0];
            EXPECT_EQ(want.exit_code, got.exit_code) << ed.name << " " << row.args[0];
            EXPECT_EQ("", got.err);
        }
    }
}

TEST_F(failure, standard_output_that_cannot_be_written)
{
    // Larger than the output buffer, so the first write fails mid-run; and
    // small, so only the last one does.
    const std::string big_text = numbered_lines(20000, 60);
    const std::string big = file("big.csv", big_text);
    const std::string small = file("small.csv", "a\nb\n");
    const std::string long_line = file("long.csv", "a\n" + std::string(300000, 'x'));
    const std::string cut = file("cut.csv", "a\nb\nc\n");
    struct row { std::string path; long fail_read_at; } rows[] = {
        {big, -1}, {small, -1}, {dir + "/missing.csv", -1}, {long_line, -1}, {cut, 3},
    };
    for (const edition_under_test &ed : EDITIONS) {
        for (const row &row : rows) {
            for (bool closed : {false, true}) {
                child_setup setup;
                int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
                setup.stdout_fd = closed ? STDOUT_CLOSED : full;
                setup.fail_read_at = row.fail_read_at;
                child_result r = run(ed, {"zz", "E", ",", "0", row.path}, setup);
                close(full);
                EXPECT_EQ(3, r.exit_code) << ed.name << " " << row.path << (closed ? " closed" : " /dev/full");
                EXPECT_EQ("", r.err);
            }
        }
        // With descriptor 1 closed the input takes its number: it must stay
        // as it was.
        EXPECT_EQ(big_text, read_file(big));
    }
}

// Standard output that is the input file itself. Appended to (>>) or opened
// for reading and writing (1<>), a run would read what it writes: a file
// larger than one read would grow until the disk is full. Nothing is read or
// written then (a message would land in the file) and the exit code is 1.
// Emptied by the shell (>), the file is an empty input like any other.
TEST_F(failure, standard_output_that_is_the_input)
{
    const std::string big = numbered_lines(20000, 60);  // more than one read
    const std::string small = "a,b\r\n" HYO ",x\n";
    struct row { const char *what; const std::string &input; int flags; bool same_file; int exit_code; } rows[] = {
        {">> on a large file", big, O_WRONLY | O_APPEND, true, 1},
        {">> on a small file", small, O_WRONLY | O_APPEND, true, 1},
        {"1<> on a small file", small, O_RDWR, true, 1},
        {"> on the same file", small, O_WRONLY | O_TRUNC, true, 0},
        {">> on another file", small, O_WRONLY | O_APPEND, false, 0},
        {">> on another, large file", big, O_WRONLY | O_APPEND, false, 0},
    };
    for (const edition_under_test &ed : EDITIONS) {
        for (const row &row : rows) {
            const std::string in = file("in.csv", row.input);
            const std::string out = row.same_file ? in : file("out.csv", "");
            const std::vector<std::string> args = {"zz", "E", ",", "0", in};
            child_setup setup;
            setup.stdout_fd = open(out.c_str(), row.flags | O_CLOEXEC);
            setup.file_size_kib = 64 * 1024;  // should the file grow, it stops here
            ASSERT_LE(0, setup.stdout_fd);
            child_result r = run(ed, args, setup);
            close(setup.stdout_fd);
            EXPECT_EQ(row.exit_code, r.exit_code) << ed.name << " " << row.what;
            EXPECT_EQ("", r.err) << ed.name << " " << row.what;
            const std::string want_in = row.flags & O_TRUNC ? "" : row.input;
            EXPECT_TRUE(want_in == read_file(in)) << ed.name << " " << row.what << ": the input changed";
            if (!row.same_file) {
                EXPECT_TRUE(model_run(ed.model, 932, args, row.input).out == read_file(out)) << ed.name << " " << row.what;
            }
        }
    }
}

TEST_F(failure, reader_that_exits_early)
{
    std::string big = file("big.csv", numbered_lines(40000, 60));
    for (const edition_under_test &ed : EDITIONS) {
        for (bool ignore_sigpipe : {false, true}) {
            child_setup setup;
            setup.argv = {ed.program, "zz", "E", ",", "0", big};
            setup.ignore_sigpipe = ignore_sigpipe;
            child c = start_child(setup);
            std::string head = read_some(c.out_fd, 10, 20);  // | head -c 10
            close(c.out_fd);
            c.out_fd = -1;
            child_result r = finish_child(c, 20);
            EXPECT_EQ("0,aaaaaaaa", head);
            EXPECT_FALSE(r.timed_out) << ed.name;
            if (ignore_sigpipe) {
                EXPECT_EQ(3, r.exit_code) << ed.name;
            } else {
                EXPECT_EQ(SIGPIPE, r.signal) << ed.name;
            }
            EXPECT_EQ("", r.err);
        }
    }
}

// A full non-blocking pipe is no failed write: the program waits until the
// reader takes more. With CR LF lines, mode E lends whole lines from
// the input block to a gathered write instead of copying them.
TEST_F(failure, output_pipe_made_non_blocking_by_another_process)
{
    const std::string lf_text = numbered_lines(30000, 60);
    const std::string bare = file("bare.csv", lf_text);
    const std::string crlf_text = with_crlf(lf_text);
    const std::string crlf = file("crlf.csv", crlf_text);
    // "7," is in every tenth line: the runs between them are lent, the lines
    // with it are copied.
    struct row { const std::string &path, &input; std::vector<std::string> args; } rows[] = {
        {bare, lf_text, {"zz", "E"}},
        {crlf, crlf_text, {"zz", "E"}},
        {crlf, crlf_text, {"7,", "E"}},
        {crlf, crlf_text, {"7,", "C"}},
    };
    for (const edition_under_test &ed : EDITIONS) {
        for (const row &row : rows) {
            std::vector<std::string> args = {row.args[0], row.args[1], ",", "0", row.path};
            int p[2];
            ASSERT_EQ(0, pipe2(p, O_CLOEXEC));
            fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK);
            child_setup setup;
            setup.argv = {ed.program};
            setup.argv.insert(setup.argv.end(), args.begin(), args.end());
            setup.stdout_fd = p[1];
            child c = start_child(setup);
            close(p[1]);
            usleep(100000);  // the pipe fills while nobody reads
            std::string out;
            for (std::string piece; !(piece = read_some(p[0], 16384, 30)).empty(); usleep(1000))
                out += piece;  // a slow reader: the pipe is full again at each read
            close(p[0]);
            child_result r = finish_child(c, 30);
            const std::string what = std::string(ed.name) + " " + args[0] + " " + args[1] + " " +
                                     (row.path == bare ? "LF" : "CR LF");
            model_result want = model_run(ed.model, 932, args, row.input);
            EXPECT_EQ(want.exit_code, r.exit_code) << what;
            EXPECT_EQ(want.out.size(), out.size()) << what;
            EXPECT_TRUE(want.out == out) << what;
            EXPECT_EQ("", r.err) << what;
        }
    }
}

TEST_F(failure, line_of_100_mb_without_a_line_feed)
{
    for (const edition_under_test &ed : EDITIONS) {
        std::string path = fifo("pipe");
        repeat_source source = {"a\nb\n", std::string(1 << 20, 'x'), 100, ""};
        pid_t writer = start_fifo_writer(path, source);
        child_setup setup;
        setup.measure_rss = can_measure_rss();
        child_result r = run(ed, {"zz", "E", ",", "0", path}, setup);
        EXPECT_EQ(hex("a\r\nb\r\n" + too_long_message(path, 3, ed.limit)), hex(r.out)) << ed.name;
        EXPECT_EQ(2, r.exit_code);
        EXPECT_EQ("", r.err);
        if (setup.measure_rss) {
            EXPECT_LE(r.max_rss_kib, RSS_BOUND_KIB) << ed.name;
        }
        EXPECT_TRUE(wait_quietly(writer, 30));
        unlink(path.c_str());
        std::printf("%s: 100 MB line, peak RSS %ld KiB\n", ed.name, r.max_rss_kib);
    }
}

TEST_F(failure, ten_million_empty_lines)
{
    const size_t lines = 10000000;
    for (const edition_under_test &ed : EDITIONS) {
        for (const char *mode : {"E", "C"}) {
            std::string path = fifo("pipe");
            pid_t writer = start_fifo_writer(path, {"", "\n", lines, ""});
            child_setup setup;
            setup.measure_rss = can_measure_rss();
            child_result r = run(ed, {"x", mode, ",", "0", path}, setup);
            std::string want;
            if (*mode == 'E') {
                want.reserve(2 * lines);
                for (size_t i = 0; i < lines; ++i)
                    want += "\r\n";
            }
            EXPECT_EQ(want.size(), r.out.size()) << ed.name << " " << mode;
            EXPECT_TRUE(want == r.out) << ed.name << " " << mode;
            EXPECT_EQ(0, r.exit_code);
            EXPECT_EQ("", r.err);
            if (setup.measure_rss) {
                EXPECT_LE(r.max_rss_kib, RSS_BOUND_KIB) << ed.name << " " << mode;
            }
            EXPECT_TRUE(wait_quietly(writer, 30));
            unlink(path.c_str());
            std::printf("%s mode %s: 10M empty lines, peak RSS %ld KiB\n", ed.name, mode, r.max_rss_kib);
        }
    }
}

// Address space limits from too small to load the program up to enough to
// run it: in between, the read buffer cannot be had, and the program must
// say it cannot read the file rather than abort.
TEST_F(failure, memory_refused_at_start)
{
    if (sanitized_build())
        GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
    if (programs_emulated())
        GTEST_SKIP() << "qemu-user keeps an address space limit from the system, where it would hold the emulator";
    std::string path = file("in.csv", "a\n");
    for (const edition_under_test &ed : EDITIONS) {
        int refused = 0;
        bool ran = false;
        for (long kib = 1024; kib <= 65536 && !ran; kib += 64) {
            child_setup setup;
            setup.address_space_kib = kib;
            child_result r = run(ed, {"zz", "E", ",", "0", path}, setup);
            if (r.exit_code == 127)
                continue;  // the loader could not map the program: not ours to report
            ran = r.exit_code == 0;
            if (ran) {
                EXPECT_EQ("a\r\n", r.out) << ed.name << " " << kib << " KiB";
            } else {
                EXPECT_EQ(hex(unreadable_message(path)), hex(r.out)) << ed.name << " " << kib << " KiB";
                EXPECT_EQ(1, r.exit_code) << ed.name << " " << kib << " KiB";
                EXPECT_EQ("", r.err) << ed.name << " " << kib << " KiB";
                ++refused;
            }
        }
        EXPECT_TRUE(ran) << ed.name;
        EXPECT_GT(refused, 0) << ed.name << ": no limit refused the buffer alone";
        std::printf("%s: %d address space limits refused the read buffer\n", ed.name, refused);
    }
}

// Every byte value but NUL (which no argument can hold) as the keyword and
// as the delimiter, on a file that holds every byte value, against the model.
TEST_F(failure, every_byte_as_keyword_and_delimiter)
{
    std::string input;
    for (int b = 0; b < 256; ++b) {
        if (b != '\n' && b != 0x1A)
            input += char(b);
        if (b % 16 == 15)
            input += std::string(",\x83\x41" "A,x," HYO "\\|" PO "\n");
    }
    input += "\r\n\x1a" "after\n";
    std::string path = file("bytes.bin", input);
    for (const edition_under_test &ed : EDITIONS) {
        for (int b = 1; b < 256; ++b) {
            std::string byte(1, char(b));
            std::vector<std::string> args = {byte, b % 2 ? "C" : "E", byte, b % 3 ? "2" : "0", path};
            child_result got = run(ed, args);
            model_result want = model_run(ed.model, 932, args, input);
            ASSERT_EQ(hex(want.out), hex(got.out)) << ed.name << " byte " << b;
            ASSERT_EQ(0, got.exit_code);
        }
    }
}

std::string octal_escape(const std::string &bytes)
{
    std::string escaped;
    char buf[8];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "\\%03o", c);
        escaped += buf;
    }
    return escaped;
}

TEST_F(failure, bytes_through_the_shell)
{
    // The shell passes 1A, FF and a lone lead byte like any other; 1A in the
    // file ends the input, so it is never found there.
    std::string input = "a\x1a" "b,x\n" "\xff,\x83\\\n";
    std::string path = file("in.csv", input);
    struct row { std::string keyword, delimiter; } rows[] = {
        {"\x1a", "\x1a"}, {"\xff", ","}, {"\x83", "\\"}, {"x", "\xff"}, {"a\x1a" "b", ","},
    };
    for (const edition_under_test &ed : EDITIONS) {
        for (const row &r : rows) {
            for (const char *mode : {"C", "E"}) {
                std::string script = "exec " + program_runner_prefix() + "\"$0\" \"$(printf '" +
                                     octal_escape(r.keyword) + "')\" " + mode + " \"$(printf '" +
                                     octal_escape(r.delimiter) + "')\" 1 \"$1\"";
                child_setup setup;
                setup.argv = {"/bin/sh", "-c", script, ed.program, path};
                setup.host_program = true;
                child_result got = run_child(setup);
                model_result want = model_run(ed.model, 932, {r.keyword, mode, r.delimiter, "1", path}, input);
                EXPECT_EQ(hex(want.out), hex(got.out)) << ed.name << " " << hex(r.keyword) << hex(r.delimiter);
                EXPECT_EQ(0, got.exit_code);
                EXPECT_EQ("", got.err);
            }
        }
    }
}

TEST_F(failure, field_numbers_beyond_the_edition_width)
{
    std::string path = file("in.csv", "a,b\nb,a\n");
    // want is nullptr where only the model says what comes out.
    struct row { const edition_under_test &ed; std::string field; const char *want; } rows[] = {
        {EDITIONS[0], "4294967298", "a,b\r\n"},            // 2^32 + 2 wraps to field 2
        {EDITIONS[1], "4294967298", "a,b\r\n"},            // its low 16 bits are 2
        {EDITIONS[0], "-2147483649", ""},                  // wraps to 2147483647: an empty field
        {EDITIONS[1], "-2147483649", "a,b\r\nb,a\r\n"},   // low 16 bits FFFF: -1, the whole line
        {EDITIONS[0], "-4294967294", "a,b\r\n"},           // wraps to 2
        {EDITIONS[1], "-65534", "a,b\r\n"},                // low 16 bits 0002
        {EDITIONS[0], "18446744073709551618", "a,b\r\n"},  // 2^64 + 2: still 2
        {EDITIONS[0], std::string(5000, '9'), nullptr},
        {EDITIONS[1], "-" + std::string(5000, '7'), nullptr},
    };
    for (const row &r : rows) {
        std::vector<std::string> args = {"b", "C", ",", r.field, path};
        child_result got = run(r.ed, args);
        model_result model = model_run(r.ed.model, 932, args, read_file(path));
        if (r.want != nullptr) {
            EXPECT_EQ(hex(r.want), hex(got.out)) << r.ed.name << " " << r.field.substr(0, 20);
        }
        EXPECT_EQ(hex(model.out), hex(got.out)) << r.ed.name << " " << r.field.substr(0, 20);
        EXPECT_EQ(0, got.exit_code);
    }
}

TEST_F(failure, hundreds_of_extra_arguments_and_a_huge_keyword)
{
    std::string path = file("in.csv", "a," HYO "\nb,c\n");
    for (const edition_under_test &ed : EDITIONS) {
        std::vector<std::string> args = {HYO, "C", ",", "2", path};
        for (int i = 0; i < 500; ++i)
            args.push_back(i % 50 == 0 ? std::string(10000, 'q') : i % 7 == 0 ? "" : std::to_string(i));
        child_result r = run(ed, args);
        EXPECT_EQ(hex("a," HYO "\r\n"), hex(r.out)) << ed.name;
        EXPECT_EQ(0, r.exit_code);

        // Longer than any line of LSIFT1 and than the file; Linux passes at
        // most 128 KiB in one argument.
        std::string huge(131000, 'a');
        r = run(ed, {huge, "E", ",", "0", path});
        EXPECT_EQ(hex("a," HYO "\r\nb,c\r\n"), hex(r.out)) << ed.name;
        r = run(ed, {huge, "C", ",", "0", path});
        EXPECT_EQ("", r.out) << ed.name;
        EXPECT_EQ(0, r.exit_code);
    }
}

} // namespace
