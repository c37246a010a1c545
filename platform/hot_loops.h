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
