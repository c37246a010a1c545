// Which forms of the hot loops' kernels serve this system best, where the
// choice differs by system rather than by CPU.
#pragma once

// The CPU's string instructions (REPNE SCASB, REPE CMPSB, REP MOVSD) in place
// of byte loops: in the DOS program, which has no vector forms and whose
// users mostly run it in emulators that count an instruction, however much
// it does, as one step (a string instruction as one a byte or a word).
#if defined(LSIFT_DOS)
constexpr bool STRING_INSTRUCTIONS_SERVE = true;
#else
constexpr bool STRING_INSTRUCTIONS_SERVE = false;
#endif

// The x86 vector forms (SSE2 and AVX2, the level chosen by CPUID at
// start-up) beside the plain ones: everywhere but in the DOS program, whose
// CPUs have none. A macro, as the forms are left out of the build where
// they are not wanted (text/vector_forms.h).
#if defined(LSIFT_DOS)
#define LSIFT_PLATFORM_VECTOR_FORMS 0
#else
#define LSIFT_PLATFORM_VECTOR_FORMS 1
#endif

// Where the C library serves the hot loops as well as the program's kernels:
// glibc's memchr and memcpy, vectored by the CPU, measured a little faster.
// The DOS program's are its own plain loops: it takes the string-instruction
// kernels before any of these. The Windows C runtime (msvcrt.dll) is the
// exception: its memchr is a byte loop under Wine, and each call goes
// through the DLL, so the Windows programs use the kernels.
#if defined(_WIN32)
constexpr bool C_LIBRARY_SERVES = false;
#else
constexpr bool C_LIBRARY_SERVES = true;
#endif
