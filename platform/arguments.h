// The arguments of the run, program name first, as the edition reads them.
//
// POSIX: as the shell split them. Windows: GetCommandLineA() split by the
// edition's rules (command_line.h); the C runtime's argv follows other rules
// and is not used.
#pragma once

#include "../filter/byte_sets.h"
#include "../filter/edition.h"

#include <string>
#include <vector>

struct run_arguments {
    std::vector<std::string> words;  // the split command line (Windows)
    std::vector<const char *> argv;  // each argument, then nullptr
};

// sets: the code page in force, whose lead bytes Lsift3 keeps whole.
void take_arguments(run_arguments &args, const edition &ed, const byte_sets &sets, int argc, char **argv);
