// MS-DOS services through int 21h, for the DOS platform and the DOS test
// launcher. The program lives in one 64 KiB segment (CS = DS = ES = SS, the
// segment of its PSP), so a near pointer is an offset in DS.
#pragma once

#include <cstdint>

// Calls int 21h with AX, BX, CX and DX. Returns false when DOS sets the
// carry flag; ax then holds the error code, else the result.
inline bool dos_call(uint16_t &ax, uint16_t bx, uint16_t cx, uint16_t dx)
{
    bool failed;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(bx), "c"(cx), "d"(dx) : "memory");
    return !failed;
}

// The offset of a near pointer, as DOS takes it in DX.
inline uint16_t near_offset(const void *p)
{
    return uint16_t(reinterpret_cast<uintptr_t>(p));
}

// A byte outside the program's segment (the environment block, for one).
inline uint8_t far_byte(uint16_t segment, uint16_t offset)
{
    uint8_t b;
    asm volatile("movw %1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(b) : "r"(segment), "r"(uint32_t(offset)));
    return b;
}

// The PSP at offset 0 of the segment: the environment's segment at 2Ch, the
// command tail's length at 80h and its bytes from 81h on, ended by a CR.
constexpr uint16_t PSP_ENVIRONMENT = 0x2C;
constexpr uint16_t PSP_TAIL_LENGTH = 0x80;
constexpr uint16_t PSP_TAIL = 0x81;
constexpr uint16_t TAIL_MAX = 126;  // bytes of a command tail, the CR not counted

inline uint8_t psp_byte(uint16_t offset)
{
    return *reinterpret_cast<const volatile uint8_t *>(uintptr_t(offset));
}
