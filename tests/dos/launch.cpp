// DOS test launcher: runs LSIFT1.EXE once per case with an exact command
// tail, so that no shell parses the arguments (DOSBox's own would take |, <,
// > and quotes for itself).
//
//   LAUNCH            in the directory that holds LSIFT1.EXE and CASES.DAT
//
// CASES.DAT holds one record per case: a byte n, then n bytes of command
// tail (at most 126: no CR, DOS adds it); a byte m, then the m bytes of the
// name of the file that gets the case's standard output, created, or with
// a + before the name opened and written from its end (as >> does). For
// each case the launcher opens that file, makes it handle 1, starts
// LSIFT1.EXE (int 21h
// 4B00h), puts handle 1 back and writes one line to RESULTS.TXT: the exit
// code, the way the program ended (int 21h 4Dh; 0 is a normal end) and the
// deepest its stack went, in bytes; or "exec" and DOS's error code when the
// case could not be started. Handle 2 goes to STDERR.TXT for the whole run,
// so the tests can see that nothing was written there. The launcher writes
// nothing else; a case list it cannot read ends it with exit code 1.
#include "platform/dos.h"
#include "platform/raw_io.h"

namespace {

constexpr uint16_t DOS_CREATE = 0x3C00;
constexpr uint16_t DOS_OPEN_FOR_WRITING = 0x3D01;
constexpr uint16_t DOS_CLOSE = 0x3E00;
constexpr uint16_t DOS_SEEK_FROM_END = 0x4202;
constexpr uint16_t DOS_DUPLICATE = 0x4500;
constexpr uint16_t DOS_FORCE_DUPLICATE = 0x4600;
constexpr uint16_t DOS_RESIZE = 0x4A00;
constexpr uint16_t DOS_RETURN_CODE = 0x4D00;
constexpr uint16_t SEGMENT_PARAGRAPHS = 0x1000;  // 64 KiB, all the launcher uses

const char PROGRAM[] = "LSIFT1.EXE";
const char CASES[] = "CASES.DAT";
const char RESULTS[] = "RESULTS.TXT";
const char STANDARD_ERROR[] = "STDERR.TXT";

// The parameter block of int 21h 4B00h: far pointers are offset, then
// segment.
struct exec_block {
    uint16_t environment;  // 0: a copy of the launcher's
    uint16_t tail_offset, tail_segment;
    uint16_t fcb1_offset, fcb1_segment;
    uint16_t fcb2_offset, fcb2_segment;
};

uint8_t tail[128];       // length byte, up to 126 bytes, CR
uint8_t blank_fcb[37];   // the FCBs DOS copies into the program's PSP
char out_name[256];
uint8_t cases[16 * 1024];
char result_line[24];

uint16_t data_segment()
{
    uint16_t ds;
    asm("movw %%ds, %0" : "=r"(ds));
    return ds;
}

// The stack's depth is measured from outside the program: the free memory
// it will get is filled with PAINT before it starts, and after it ends the
// paint left below its stack's top shows how deep the stack went (DOS
// clears nothing, and the program clears only its zero-initialised data).
constexpr uint8_t PAINT = 0xA5;
constexpr uint16_t PAINTED_PARAGRAPHS = 0x1100;  // of each free block: more than the program's 64 KiB
constexpr uint16_t STACK_TOP = 0xFFFC;           // SP at the start, as platform/dos.ld sets it
constexpr uint16_t PAINT_RUN = 256;              // this many untouched bytes in a row are above the program's data

// DOS's memory blocks, each headed by an MCB one paragraph long: 'M', or 'Z'
// for the last; the owner's PSP at 1 (0: free) and the size in paragraphs
// at 3.
constexpr uint16_t MCB_OWNER = 1;
constexpr uint16_t MCB_SIZE = 3;
constexpr uint16_t PSP_PARENT = 0x16;
constexpr uint16_t ENVIRONMENT_PARAGRAPHS_MAX = 0x800;  // 32 KiB, the most DOS allows

uint16_t far_word(uint16_t segment, uint16_t offset)
{
    return uint16_t(far_byte(segment, offset) | far_byte(segment, uint16_t(offset + 1)) << 8);
}

uint16_t next_mcb(uint16_t mcb)
{
    return far_byte(mcb, 0) == 'Z' ? 0 : uint16_t(mcb + far_word(mcb, MCB_SIZE) + 1);
}

// Fills paragraphs (at most 0x1000) from segment:0.
void paint(uint16_t segment, uint16_t paragraphs)
{
    uint32_t words = uint32_t(paragraphs) * 8;
    asm volatile("pushw %%es\n\tmovw %1, %%es\n\txorl %%edi, %%edi\n\trep stosw\n\tpopw %%es"
                 : "+c"(words)
                 : "r"(segment), "a"(uint16_t(PAINT * 0x101))
                 : "edi", "memory");
}

void paint_free_memory(uint16_t own_psp)
{
    for (uint16_t mcb = next_mcb(uint16_t(own_psp - 1)); mcb != 0; mcb = next_mcb(mcb)) {
        if (far_word(mcb, MCB_OWNER) != 0)
            continue;
        uint16_t size = far_word(mcb, MCB_SIZE);
        uint16_t left = size < PAINTED_PARAGRAPHS ? size : PAINTED_PARAGRAPHS;
        for (uint16_t at = uint16_t(mcb + 1); left > 0;) {
            uint16_t part = left < 0x800 ? left : 0x800;
            paint(at, part);
            at = uint16_t(at + part);
            left = uint16_t(left - part);
        }
    }
}

// After the program ended: its PSP is the paragraph after the launcher's
// block, past the copy of the environment, that starts with int 20h and
// names the launcher as its parent (DOS may have merged the freed blocks,
// and their headers with them). 0 when there is none.
uint16_t stack_depth(uint16_t own_psp)
{
    const uint16_t first = uint16_t(own_psp + SEGMENT_PARAGRAPHS);
    uint16_t psp = 0;
    for (uint16_t p = first; p < first + ENVIRONMENT_PARAGRAPHS_MAX && psp == 0; ++p) {
        if (far_word(p, 0) == 0x20CD && far_word(p, PSP_PARENT) == own_psp)
            psp = p;
    }
    if (psp == 0)
        return 0;
    // The image and the zero-initialised data lie below the paint, and the
    // stack's frames have untouched holes: the deepest byte it touched is the
    // first one above the first long run of paint.
    uint16_t at = 0x100;
    for (uint16_t run = 0; at < STACK_TOP && run < PAINT_RUN; ++at)
        run = far_byte(psp, at) == PAINT ? uint16_t(run + 1) : 0;
    while (at < STACK_TOP && far_byte(psp, at) == PAINT)
        ++at;
    return uint16_t(STACK_TOP - at);
}

} // namespace

// Starts path with the parameter block; 0, or DOS's error code. DOS 2
// loses every register over 4B00h, SS:SP included; later versions keep
// SS:SP, but not always the rest: all of them are saved, and SS:SP are put
// back from the copy in the code segment (which is also the stack's).
extern "C" uint16_t launch_saved_sp;
uint16_t launch_saved_sp;
extern "C" uint16_t dos_exec(const char *path, const exec_block *block);
asm(R"(
    .text
    .globl dos_exec
dos_exec:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    movl 24(%esp), %edx
    movl 28(%esp), %ebx
    movw %sp, launch_saved_sp
    movw $0x4B00, %ax
    int $0x21
    cli
    movw %cs, %cx
    movw %cx, %ss
    movw %cs:launch_saved_sp, %sp
    sti
    movzwl %sp, %esp
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    jc 1f
    xorl %eax, %eax
1:  movzwl %ax, %eax
    retl
)");

namespace {

int create_file(const char *name)
{
    uint16_t ax = DOS_CREATE;
    return dos_call(ax, 0, 0, near_offset(name)) ? ax : -1;
}

// An existing file, opened for writing at its end.
int open_to_append(const char *name)
{
    uint16_t ax = DOS_OPEN_FOR_WRITING;
    if (!dos_call(ax, 0, 0, near_offset(name)))
        return -1;
    dos_registers end = {DOS_SEEK_FROM_END, ax, 0, 0};
    return dos_int21(end) ? ax : -1;
}

void close_handle(int handle)
{
    uint16_t ax = DOS_CLOSE;
    dos_call(ax, uint16_t(handle), 0, 0);
}

// Makes `to` another handle for the file of `from`.
bool force_duplicate(int from, int to)
{
    uint16_t ax = DOS_FORCE_DUPLICATE;
    return dos_call(ax, uint16_t(from), uint16_t(to), 0);
}

int duplicate(int handle)
{
    uint16_t ax = DOS_DUPLICATE;
    return dos_call(ax, uint16_t(handle), 0, 0) ? ax : -1;
}

size_t decimal(char *to, unsigned v)
{
    char reversed[8];
    size_t n = 0;
    do {
        reversed[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (size_t i = 0; i < n; ++i)
        to[i] = reversed[n - 1 - i];
    return n;
}

// "CODE HOW STACK\r\n", or "exec ERROR\r\n".
size_t result_text(bool started, uint16_t value, uint16_t stack = 0)
{
    size_t n = 0;
    if (started) {
        n += decimal(result_line, value & 0xFF);
        result_line[n++] = ' ';
        n += decimal(result_line + n, value >> 8);
        result_line[n++] = ' ';
        n += decimal(result_line + n, stack);
    } else {
        const char word[] = "exec ";
        for (size_t i = 0; i + 1 < sizeof word; ++i)
            result_line[n++] = word[i];
        n += decimal(result_line + n, value);
    }
    result_line[n++] = '\r';
    result_line[n++] = '\n';
    return n;
}

// One case: standard output to out_name, the program started with tail.
size_t run_case(exec_block &block)
{
    int out = out_name[0] == '+' ? open_to_append(out_name + 1) : create_file(out_name);
    if (out < 0)
        return result_text(false, 0xFFFF);
    int saved = duplicate(1);
    force_duplicate(out, 1);
    close_handle(out);
    paint_free_memory(block.tail_segment);
    uint16_t error = dos_exec(PROGRAM, &block);
    uint16_t stack = stack_depth(block.tail_segment);
    force_duplicate(saved, 1);
    close_handle(saved);
    if (error != 0)
        return result_text(false, error);
    uint16_t ax = DOS_RETURN_CODE;
    dos_call(ax, 0, 0, 0);
    return result_text(true, ax, stack);
}

} // namespace

int main(int, char **)
{
    // DOS gave the launcher at least its segment; the program needs the
    // memory after it.
    uint16_t ax = DOS_RESIZE;
    dos_call(ax, SEGMENT_PARAGRAPHS, 0, 0);  // ES is the PSP's segment

    int list = raw_open_for_reading(CASES);
    if (list < 0)
        return 1;
    long got = raw_read(list, cases, sizeof cases);
    raw_close(list);
    int results = create_file(RESULTS);
    int errors = create_file(STANDARD_ERROR);
    if (got < 0 || results < 0 || errors < 0 || !force_duplicate(errors, 2))
        return 1;
    close_handle(errors);

    const uint16_t ds = data_segment();
    exec_block block = {0, near_offset(tail), ds, near_offset(blank_fcb), ds, near_offset(blank_fcb), ds};
    size_t at = 0;
    const size_t end = size_t(got);
    while (at < end) {
        size_t n = cases[at++];
        if (n > TAIL_MAX || end - at < n + 1)
            return 1;
        tail[0] = uint8_t(n);
        for (size_t i = 0; i < n; ++i)
            tail[1 + i] = cases[at++];
        tail[1 + n] = '\r';
        size_t m = cases[at++];
        if (end - at < m)
            return 1;
        for (size_t i = 0; i < m; ++i)
            out_name[i] = char(cases[at++]);
        out_name[m] = 0;
        if (!raw_write_all(results, result_line, run_case(block)))
            return 1;
    }
    close_handle(results);
    return 0;
}
