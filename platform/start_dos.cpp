// Entry of an MS-DOS program in one segment (dos.ld lays it out). DOS sets
// CS, DS, ES and SS to the PSP's segment and hands over no argument vector:
// main gets argc 0, and take_arguments reads the command tail from the PSP.
// The code is 32-bit code in 16-bit mode (operand and address size
// prefixes), so it addresses through the whole of ESP: its upper half is
// cleared here. DOS does not clear the memory after the image, so the entry
// clears the zero-initialised data. main's result is the exit code.
#include <cstdint>

int main(int argc, char **argv);

extern "C" [[noreturn]] void dos_start()
{
    uint8_t code = uint8_t(main(0, nullptr));
    asm volatile("int $0x21" : : "a"(uint16_t(0x4C00 | code)));
    __builtin_unreachable();
}

asm(R"(
    .section .start, "ax"
    .globl _start
_start:
    cld
    movl $__stack_top, %esp
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    jmp dos_start
)");
