// libFuzzer target: the filter core, run in memory with the reader cut into
// blocks, against the plain model of the tests. Any difference in the output
// bytes or the exit code aborts, and so does any sanitizer report.
//
// Layout of one fuzz input (missing bytes read as 0):
//   byte 0   bit 0 edition (Lsift3, LSIFT1), bits 1-3 code page,
//            bits 4-5 mode, bit 6 stretch, bit 7 read failure
//   byte 1   bits 0-3 field number argument, an index into FIELD_NUMBERS;
//            bits 4-6 room of the list of keyword places (see hit_room);
//            bit 7 lets Lsift3 stretch too (its 200000-byte line costs the
//            model a millisecond, so it is kept rarer than LSIFT1's)
//   byte 2   delimiter byte (0: the empty argument)
//   byte 3   most bytes one read delivers (see block_size); with a stretch,
//            250-255 end the first read from 1 byte before to 4 bytes after
//            the long line, where a carried CR of a CR LF is judged; bit 3
//            reads the input as from a pipe
//   byte 4   the read choices: bits 0-2 the kernels, 0 the system's own,
//            else one of those this build and CPU run (kernels_here);
//            bits 3-4 the system (Linux, Windows, DOS, Linux), whose
//            choices the rest turn: bit 5 mode E's gathering, bit 6 the
//            line count, bit 7 every line on the line-by-line path
//   byte 5   keyword length k, then k keyword bytes
//   stretch: 2 bytes position, 1 byte extra: a line of LINE_LIMIT - 2 + extra
//            bytes (extra 0-3) is put into the input at that position, so
//            lines at and just over the limit are reached without huge inputs
//   read failure: 2 bytes, the failing offset as a fraction of the input
//   the rest is the input file.
#include "editions/editions.h"
#include "tests/bytes.h"
#include "tests/kernels_here.h"
#include "tests/support/memory_run.h"
#include "tests/model.h"
#include "tests/support/long_line.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// RANGES_CODE_PAGE: one the system tells by its lead-byte ranges; -1: not a number.
const int CODE_PAGES[8] = {932, RANGES_CODE_PAGE, 936, 949, 950, 1361, 1252, -1};
const char *const MODES[4] = {"C", "E", "c", ""};
const char *const FIELD_NUMBERS[16] = {
    "0", "1", "2", "3", "4", "-1", " 2", "+3", "\v2", "65538", "x", "4294967298", "-2147483649", "", "\t1", "-65534",
};

struct fuzz_cursor {
    const uint8_t *p;
    size_t left;
};

uint8_t take_byte(fuzz_cursor &c)
{
    if (c.left == 0)
        return 0;
    --c.left;
    return *c.p++;
}

size_t take_u16(fuzz_cursor &c)
{
    size_t lo = take_byte(c);
    return lo | size_t(take_byte(c)) << 8;
}

std::string take_bytes(fuzz_cursor &c, size_t n)
{
    n = n < c.left ? n : c.left;
    std::string s(reinterpret_cast<const char *>(c.p), n);
    c.p += n;
    c.left -= n;
    return s;
}

// The programs' room for a read's keyword places (0), or one that the
// places of a read overrun.
size_t hit_room(uint8_t bits)
{
    const size_t overrun[7] = {0, 1, 2, 3, 5, 8, 64};
    return bits == 0 ? fastest_read_choices().hit_room : overrun[bits - 1];
}

// 1-199 bytes per read for block edges everywhere, larger steps above, and
// 0 for the program's own block size.
size_t block_size(uint8_t b) { return b < 200 ? b : size_t(b - 199) * 1021; }

// The read loop's choices that the choices byte picks.
read_choices choices_of(uint8_t bits)
{
    const hot_loop_defaults *const systems[4] = {&POSIX_HOT_LOOPS, &WIN32_HOT_LOOPS, &DOS_HOT_LOOPS,
                                                 &POSIX_HOT_LOOPS};
    read_choices how = fastest_read_choices(*systems[bits >> 3 & 3]);
    if ((bits & 7) != 0) {
        static const std::vector<kernel_choice> kernels = kernels_here();
        how.kernels = kernels[size_t((bits & 7) - 1) % kernels.size()];
    }
    how.gather ^= (bits & 0x20) != 0;
    how.count_lines ^= (bits & 0x40) != 0;
    how.line_by_line = (bits & 0x80) != 0;
    return how;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_cursor c = {data, size};
    uint8_t head = take_byte(c);
    model_edition e = head & 1 ? MODEL_LSIFT1 : MODEL_LSIFT3;
    const edition &ed = program_edition(e);
    int code_page = CODE_PAGES[(head >> 1) & 7];
    bool fail = head & 0x80;
    uint8_t field = take_byte(c);
    bool stretch = (head & 0x40) && (e == MODEL_LSIFT1 || (field & 0x80));

    std::vector<std::string> args(5);
    args[1] = MODES[(head >> 4) & 3];
    args[3] = FIELD_NUMBERS[field & 15];
    uint8_t delimiter = take_byte(c);
    args[2] = delimiter == 0 ? "" : std::string(1, char(delimiter));
    uint8_t block = take_byte(c);
    size_t read_limit = block_size(block);
    read_choices how = choices_of(take_byte(c));
    args[0] = take_bytes(c, take_byte(c));
    args[0] = args[0].substr(0, args[0].find('\0'));  // an argument ends at its first NUL
    args[4] = "in.csv";

    size_t stretch_pos = 0, stretch_extra = 0, fail_fraction = 0;
    if (stretch) {
        stretch_pos = take_u16(c);
        stretch_extra = take_byte(c) & 3;
    }
    if (fail)
        fail_fraction = take_u16(c);
    std::string input = take_bytes(c, c.left);
    if (stretch) {
        size_t pos = stretch_pos % (input.size() + 1);
        size_t n = ed.line_limit - 2 + stretch_extra;
        // The input near pos, repeated: the long line carries its double-byte hazards.
        const std::string pattern = pos < input.size() ? input.substr(pos, 7) : "\x83\x41,";
        input.insert(pos, one_long_line(pattern, n));
        if (block >= 250)
            read_limit = pos + n + block - 252 + 1;
    }
    uint64_t fail_at = fail ? uint64_t(fail_fraction) * (input.size() + 1) >> 16 : UINT64_MAX;

    model_result want = model_run(e, code_page, args, input, fail_at);
    const size_t room = how.hit_room = hit_room(uint8_t(field >> 4 & 7));
    const bool read_once = (block & 8) != 0;
    memory_result got = run_on_memory(e, code_page, args, input, read_limit, fail_at, how, read_once);
    if (want.exit_code != got.exit_code || want.out != got.out) {
        std::fprintf(stderr,
                     "difference from the model: %s code page %d block %zu fail_at %llu room %zu\n"
                     "kernels %s%s%s%s\n"
                     "keyword %s mode %s delimiter %s field %s\ninput %s\n"
                     "model exit %d out %s\ncore  exit %d out %s\n",
                     ed.name, code_page, read_limit, (unsigned long long)fail_at, room, name_of(how.kernels).c_str(),
                     how.line_by_line ? ", line by line" : "", how.gather ? ", gathering" : "",
                     how.count_lines ? ", counting lines" : "", hex(args[0]).c_str(),
                     hex(args[1]).c_str(), hex(args[2]).c_str(), hex(args[3]).c_str(),
                     input.size() > 4096 ? "(long)" : hex(input).c_str(), want.exit_code, hex(want.out).c_str(),
                     got.exit_code, hex(got.out).c_str());
        std::abort();
    }
    return 0;
}
