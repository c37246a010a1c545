// Streams past 4 GiB through the built programs, from a FIFO filled by a
// generator, so nothing large sits in memory (one stream also as a file on
// disk, whose line numbers come from reading it again): every line must
// come out whole and in order, and the line count in messages must not wrap
// at 2^32. Under a minute together: label large, registered only when
// LSIFT_LARGE_TESTS is on.
#include "bytes.h"
#include "messages.h"
#include "model.h"
#include "support/process.h"
#include "support/fifo_writer.h"
#include "support/scratch_test.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr long RSS_BOUND_KIB = 4096;
constexpr unsigned long long FOUR_GIB = 1ull << 32;

// Line bodies with the double-byte hazards: ア 83 41, 表 95 5C, ポ 83 7C,
// ｱ B1, a lone CR, NUL, a quoted comma. None holds the keyword NO_KEYWORD.
const std::string BODIES[] = {
    "tokyo," KANA_A "A," HYO "\\x",
    std::string("\0,nul,", 6) + PO "|" HALF_A + std::string(40, 'p'),
    YOKOHAMA "," SO "," YOKOHAMA ",\"a,b\"",
    std::string("cr\rin the middle,") + std::string(70, 'q'),
    "," HALF_A HALF_A ",\x80\xa0\xfd\xfe\xff,",
    std::string(90, 'z'),
    "\x83\n",  // cut below: a lone lead byte at the end of the line
    "9,8,7,6,5,4,3,2,1,0",
};
const char NO_KEYWORD[] = "#none#";

// Line i of the stream: 16 hex digits, a comma, a body, and LF or CR LF on
// the input side; always CR LF on the output side.
void append_line(std::string &to, unsigned long long i, bool output_form)
{
    static const char HEX[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4)
        to += HEX[(i >> shift) & 15];
    to += ',';
    const std::string &body = BODIES[i % std::size(BODIES)];
    to.append(body, 0, body.find('\n'));
    to += output_form || i % 3 == 0 ? "\r\n" : "\n";
}

unsigned long long input_bytes(unsigned long long lines)
{
    unsigned long long total = 0;
    std::string line;
    for (unsigned long long i = 0; i < 24 && i < lines; ++i) {  // the pattern repeats every 24 lines
        line.clear();
        append_line(line, i, false);
        total += line.size() * ((lines - i + 23) / 24);
    }
    return total;
}

pid_t start_line_writer(const std::string &fifo, unsigned long long lines)
{
    fifo_writer w = fork_fifo_writer(fifo);
    if (w.pid != 0)
        return w.pid;
    std::string batch;
    for (unsigned long long i = 0; i < lines; ++i) {
        append_line(batch, i, false);
        if (batch.size() >= (1u << 20) && !write_all(w.fd, batch.data(), batch.size()))
            _exit(1);
        if (batch.size() >= (1u << 20))
            batch.clear();
    }
    _exit(write_all(w.fd, batch.data(), batch.size()) ? 0 : 1);
}

// The expected output, produced as the real output arrives and compared
// with it piece by piece: nothing is stored beyond one batch of lines.
struct expected_stream {
    unsigned long long lines;   // lines the stream has
    unsigned long long next;    // next line to produce
    std::string batch;          // produced, not yet compared
    size_t pos;                 // compared bytes of batch
    unsigned long long matched; // output bytes that agreed
    bool differs;               // a byte differed, or output went past the end
};

void compare_output(expected_stream &x, const char *p, size_t n)
{
    while (n > 0 && !x.differs) {
        if (x.pos == x.batch.size()) {
            x.batch.clear();
            x.pos = 0;
            for (int k = 0; k < 16384 && x.next < x.lines; ++k)
                append_line(x.batch, x.next++, true);
            if (x.batch.empty()) {
                x.differs = true;
                return;
            }
        }
        size_t take = n < x.batch.size() - x.pos ? n : x.batch.size() - x.pos;
        if (std::memcmp(p, x.batch.data() + x.pos, take) != 0) {
            x.differs = true;
            return;
        }
        x.pos += take;
        x.matched += take;
        p += take;
        n -= take;
    }
}

using large = scratch_test;

TEST_F(large, stream_past_4_gib_comes_out_whole_and_in_order)
{
    const unsigned long long lines = 90000000;
    const unsigned long long in_bytes = input_bytes(lines);
    ASSERT_GT(in_bytes, FOUR_GIB + (FOUR_GIB >> 3));
    std::string path = fifo("stream");
    pid_t writer = start_line_writer(path, lines);

    // Mode E on field 2 with a keyword no line holds: every line comes out,
    // and the tracker and field split run over every byte.
    child_setup setup;
    setup.argv = {LSIFT3_PROGRAM, NO_KEYWORD, "E", ",", "2", path};
    setup.measure_rss = can_measure_rss();
    child c = start_child(setup);
    expected_stream x = {lines, 0, "", 0, 0, false};
    std::vector<char> buf(1 << 20);
    for (;;) {
        ssize_t n = read(c.out_fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        compare_output(x, buf.data(), size_t(n));
    }
    close(c.out_fd);
    c.out_fd = -1;
    child_result r = finish_child(c, 900);
    EXPECT_TRUE(wait_quietly(writer, 60));

    EXPECT_FALSE(x.differs) << "output differs after " << x.matched << " matching bytes, near line " << x.next;
    EXPECT_EQ(lines, x.next) << "lines produced for comparison";
    EXPECT_EQ(x.batch.size(), x.pos) << "output ended early, after " << x.matched << " bytes";
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ("", r.err);
    if (setup.measure_rss) {
        EXPECT_LE(r.max_rss_kib, RSS_BOUND_KIB);
    }
    std::printf("%llu lines, %llu bytes in, %llu bytes out, peak RSS %ld KiB\n", lines, in_bytes, x.matched,
                r.max_rss_kib);
}

// 2^32 + 2 empty lines, the fewest bytes that carry the count past 32 bits,
// then a line one byte over LSIFT1's limit: line 2^32 + 3. From a pipe the
// scans count the lines as they read; a file's scans count none, and the
// number comes from reading the file again.
TEST_F(large, line_number_past_2_32_in_the_long_line_message)
{
    const repeat_source stream = {"", "\n", FOUR_GIB + 2, std::string(model_line_limit(MODEL_LSIFT1) + 1, 'y') + "\n"};
    for (bool from_pipe : {true, false}) {
        std::string path = from_pipe ? fifo("stream") : file("stream.txt", "");
        pid_t writer = start_fifo_writer(path, stream);
        if (!from_pipe) {
            ASSERT_TRUE(wait_quietly(writer, 300)) << "the file was not written";
        }
        child_setup setup;
        setup.argv = {LSIFT1_PROGRAM, "x", "C", ",", "0", path};
        setup.measure_rss = can_measure_rss();
        child_result r = run_child(setup, 900);
        if (from_pipe) {
            EXPECT_TRUE(wait_quietly(writer, 60));
        }
        const char *from = from_pipe ? "from a pipe" : "from a file";
        EXPECT_EQ(hex(too_long_message(path, 4294967299ull, model_line_limit(MODEL_LSIFT1))), hex(r.out)) << from;
        EXPECT_EQ(2, r.exit_code) << from;
        EXPECT_EQ("", r.err) << from;
        if (setup.measure_rss) {
            EXPECT_LE(r.max_rss_kib, RSS_BOUND_KIB) << from;
        }
        unlink(path.c_str());
    }
}

} // namespace
