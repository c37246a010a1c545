// The arguments of the run, program name first, as the edition reads them.
//
// POSIX: as the shell split them, taken as they are (no allocation, so that a
// process short of memory still gets to say so). Windows: GetCommandLineA()
// split by the edition's rules (command_line.h); the C runtime's argv follows
// other rules and is not used.
#pragma once

#include "../filter/byte_sets.h"
#include "../filter/edition.h"

#include <string>
#include <vector>

struct run_arguments {
    int argc;                        // arguments, the program name included
    const char *const *argv;         // each argument, then nullptr
    std::vector<std::string> words;  // Windows: the split command line
    std::vector<const char *> word_pointers;  // Windows: what argv points to
};

// sets: the code page in force, whose lead bytes Lsift3 keeps whole.
void take_arguments(run_arguments &args, const edition &ed, const byte_sets &sets, int argc, char **argv);
