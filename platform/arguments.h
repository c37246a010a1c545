// The arguments of the run, program name first, as the edition reads them.
//
// POSIX: as the shell split them, taken as they are (no allocation, so that a
// process short of memory still gets to say so). Windows: GetCommandLineA()
// split by the edition's rules (command_line.h); the C runtime's argv follows
// other rules and is not used.
#pragma once

#include "command_line.h"

struct run_arguments {
    int argc;                 // arguments, the program name included
    const char *const *argv;  // each argument, then nullptr
};

// rules: how the edition splits a raw command line, on the platforms that
// hand over one. Returns false when the command line cannot be taken (no
// memory for its words).
bool take_arguments(run_arguments &args, const split_rules &rules, int argc, char **argv);
