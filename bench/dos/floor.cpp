// FLOOR.EXE: the least a DOS filter must do with a file, as the benchmark's
// yardstick for LSIFT1.EXE: reads it in 32 KiB reads (int 21h 3Fh) and looks
// at every byte once for 0x1A, the end of a text file, with REPNE SCASB.
//
//   FLOOR FILE
//
// Exit code 0 when the file was read to its end or to a 0x1A, 1 when it
// could not be opened or read. It writes nothing.
#include "platform/dos.h"
#include "platform/raw_io.h"

namespace {

constexpr uint8_t TEXT_END = 0x1A;

uint8_t block[32 * 1024];
char name[TAIL_MAX + 1];

// The first word of the command tail.
void take_name()
{
    uint16_t n = psp_byte(PSP_TAIL_LENGTH);
    uint16_t at = 0;
    while (at < n && psp_byte(uint16_t(PSP_TAIL + at)) == ' ')
        ++at;
    size_t used = 0;
    for (; at < n && psp_byte(uint16_t(PSP_TAIL + at)) != ' '; ++at)
        name[used++] = char(psp_byte(uint16_t(PSP_TAIL + at)));
    name[used] = 0;
}

// True when the n bytes (at least one) hold TEXT_END. ES is DS: the
// program has one segment.
bool holds_text_end(const uint8_t *p, uint32_t n)
{
    uint32_t at = near_offset(p);
    bool found;
    asm volatile("repne scasb" : "+D"(at), "+c"(n), "=@ccz"(found) : "a"(TEXT_END) : "memory");
    return found;
}

} // namespace

int main(int, char **)
{
    take_name();
    int fd = raw_open_for_reading(name);
    if (fd < 0)
        return 1;
    for (;;) {
        long got = raw_read(fd, block, sizeof block);
        if (got < 0)
            return 1;
        if (got == 0 || holds_text_end(block, uint32_t(got)))
            break;
    }
    raw_close(fd);
    return 0;
}
