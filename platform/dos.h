// MS-DOS services through int 21h, for the DOS platform and the DOS test
// launcher. The program lives in one 64 KiB segment (CS = DS = ES = SS, the
// segment of its PSP), so a near pointer is an offset in DS.
#pragma once

#include <cstdint>

struct dos_registers {
    uint16_t ax, bx, cx, dx;
};

// Calls int 21h. Returns false when DOS sets the carry flag; r.ax then holds
// the error code. AX, CX and DX come back as DOS leaves them.
inline bool dos_int21(dos_registers &r)
{
    bool failed;
    asm volatile("int $0x21" : "+a"(r.ax), "+c"(r.cx), "+d"(r.dx), "=@ccc"(failed) : "b"(r.bx) : "memory");
    return !failed;
}

// The same for the calls that answer in AX alone.
inline bool dos_call(uint16_t &ax, uint16_t bx, uint16_t cx, uint16_t dx)
{
    dos_registers r = {ax, bx, cx, dx};
    bool ok = dos_int21(r);
    ax = r.ax;
    return ok;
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
