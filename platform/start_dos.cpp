// Entry of an MS-DOS program in one segment (dos.ld lays it out). DOS sets
// CS, DS, ES and SS to the PSP's segment and hands over no argument vector:
// main gets argc 0, and take_arguments reads the command tail from the PSP.
// The code is 32-bit code in 16-bit mode (operand and address size
// prefixes), so it addresses through the whole of ESP: its upper half is
// cleared here. DOS does not clear the memory after the image, so the entry
// clears the zero-initialised data. main's result is the exit code.
#include "exit_code.h"

#include <cstdint>

int main(int argc, char **argv);

extern "C" [[noreturn]] void dos_start()
{
    uint8_t code = uint8_t(main(0, nullptr));
    asm volatile("int $0x21" : : "a"(uint16_t(0x4C00 | code)));
    __builtin_unreachable();
}

// The program is 386 code from dos_386_code on. Up to there the entry uses
// 8086 instructions only (tests/dos/check_8086_entry.sh holds it to that),
// so that an 8086 or a 286 gets one line on standard output, "386 以上の
// CPU が必要です｡", and exit code 4 instead of an instruction it lacks.
// FLAGS bits 12-15 tell: an 8086 keeps them set, a 286 in real mode keeps
// them clear, a 386 lets a program change them.
static_assert(EXIT_NEEDS_386 == 4, "the entry below exits with 4 (int 21h 4C04h)");

asm(R"(
    .section .start, "ax"
    .globl _start
_start:
    cld
    pushfw
    pushfw
    popw %ax
    andw $0x0FFF, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je 1f
    orw $0xF000, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    testw $0xF000, %ax
    jz 1f
    popfw
    jmp dos_386_code
1:  movb $0x40, %ah
    movw $1, %bx
    movw $dos_cpu_message_end - dos_cpu_message, %cx
    movw $dos_cpu_message, %dx
    int $0x21
    movw $0x4C04, %ax
    int $0x21

    .globl dos_386_code
dos_386_code:
    movl $__stack_top, %esp
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    jmp dos_start

    .section .rodata.dos_cpu_message, "a"
dos_cpu_message:
    .ascii "386 \x88\xc8\x8f\xe3\x82\xcc CPU \x82\xaa\x95\x4b\x97\x76\x82\xc5\x82\xb7\xa1\r\n"
dos_cpu_message_end:
)");
