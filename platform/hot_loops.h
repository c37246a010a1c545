// Which forms of the hot loops' kernels each system's programs take, where
// the choice differs by system rather than by CPU. Every system's set is
// here, so that the host's tests run the Windows and DOS programs' choices
// too; THIS_SYSTEM_HOT_LOOPS is the one this build's programs start with.
#pragma once

struct hot_loop_defaults {
    // The CPU's string instructions (REPNE SCASB, REPE CMPSB, REP MOVSD) in
    // place of byte loops: in the DOS program, which has no vector forms
    // and whose users mostly run it in emulators that count an instruction,
    // however much it does, as one step.
    bool string_forms;
    // The x86 vector forms (SSE2, AVX2, AVX-512), the best the CPU runs
    // chosen by CPUID at start-up.
    bool vector_forms;
    // glibc's memchr and memcpy for the byte search and the copy: vectored
    // by the CPU, measured a little faster than the program's own. Not the
    // Windows C runtime's (msvcrt.dll): its memchr is a byte loop under
    // Wine, and each call goes through the DLL.
    bool c_library;
    // Mode E moves the chosen lines of a read together and writes them at
    // once: each write of the DOS program is an int 21h call, which costs
    // an emulator such as DOSBox about as much as processing 12 KB.
    bool gather_writes;
    // The scans of the reads count the lines. Without it the number of a
    // line over the limit is found by reading the input again (an input
    // that cannot be read again, a pipe, is counted all the same): the
    // string instructions would pay a pass of their own for the count, and
    // the vector scans look for fewer bytes, which measured 1 to 2 % faster.
    bool count_lines;
};

constexpr hot_loop_defaults POSIX_HOT_LOOPS = {false, true, true, false, false};
constexpr hot_loop_defaults WIN32_HOT_LOOPS = {false, true, false, false, false};
constexpr hot_loop_defaults DOS_HOT_LOOPS = {true, false, false, true, false};

// Whether the build holds the x86 vector forms and the string forms at all:
// macros, so that a program holds no code of the forms it never takes
// (text/kernel_forms.h). The DOS program's CPUs have no vector unit.
#if defined(LSIFT_DOS)
constexpr hot_loop_defaults THIS_SYSTEM_HOT_LOOPS = DOS_HOT_LOOPS;
#define LSIFT_PLATFORM_VECTOR_FORMS 0
#define LSIFT_PLATFORM_STRING_FORMS 1
#elif defined(_WIN32)
constexpr hot_loop_defaults THIS_SYSTEM_HOT_LOOPS = WIN32_HOT_LOOPS;
#define LSIFT_PLATFORM_VECTOR_FORMS 1
#define LSIFT_PLATFORM_STRING_FORMS 0
#else
constexpr hot_loop_defaults THIS_SYSTEM_HOT_LOOPS = POSIX_HOT_LOOPS;
#define LSIFT_PLATFORM_VECTOR_FORMS 1
#define LSIFT_PLATFORM_STRING_FORMS 0
#endif
