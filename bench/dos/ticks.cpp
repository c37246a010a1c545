// TICKS.EXE: writes the BIOS tick count (the double word at 0040:006C,
// 18.2 a second since midnight) to standard output in decimal and CR LF.
// The benchmark reads it before and after each command: under DOSBox with
// a fixed number of cycles a tick is a fixed number of emulated cycles.
#include "platform/dos.h"
#include "platform/raw_io.h"

namespace {

constexpr uint16_t BIOS_DATA = 0x40;
constexpr uint16_t TICK_COUNT = 0x6C;

// The timer interrupt changes the count: it is read with interrupts off.
uint32_t tick_count()
{
    asm volatile("cli");
    uint32_t ticks = 0;
    for (uint16_t i = 4; i-- > 0;)
        ticks = ticks << 8 | far_byte(BIOS_DATA, uint16_t(TICK_COUNT + i));
    asm volatile("sti");
    return ticks;
}

} // namespace

int main(int, char **)
{
    char text[12];
    size_t n = sizeof text;
    text[--n] = '\n';
    text[--n] = '\r';
    uint32_t v = tick_count();
    do {
        text[--n] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return raw_write_all(raw_standard_output(), text + n, sizeof text - n) ? 0 : 1;
}
