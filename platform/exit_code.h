// Every exit code of the two programs, with the reason for each. It sits in
// the bottom layer because the DOS entry's CPU check ends the process before
// any layer above it has run; the filter and the editions take their codes
// from here too.
#pragma once

enum exit_code {
    EXIT_COMPLETE = 0,       // the whole input was read
    EXIT_NOT_FOUND = 1,      // the file cannot be opened: "FILE が見つかりません｡"
    EXIT_UNREADABLE = 1,     // a read failed after the open, or no memory for the read buffer: "FILE を読み込めません｡"
    EXIT_IS_OUTPUT = 1,      // standard output is the input file itself, not empty: nothing read, no message
    EXIT_NO_MEMORY = 1,      // the command line's words found no memory (Windows): no message
    EXIT_LINE_TOO_LONG = 2,  // a line longer than the edition's limit, after the lines before it
    EXIT_WRITE_FAILED = 3,   // standard output cannot be written
    EXIT_NEEDS_386 = 4,      // DOS edition: the CPU is an 8086 or a 286, after its one-line message
    EXIT_USAGE = -1,         // Lsift3 after the usage text; a caller that keeps 8 bits sees 255
    EXIT_USAGE_DOS = 255,    // LSIFT1 after the usage text
};
