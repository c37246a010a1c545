#include "arguments.h"

#include "command_line.h"

#include <windows.h>

void take_arguments(run_arguments &args, const edition &ed, const byte_sets &sets, int, char **)
{
    args.words = split_command_line(GetCommandLineA(), split_rules_for(ed, sets));
    for (const std::string &word : args.words)
        args.argv.push_back(word.c_str());
    args.argv.push_back(nullptr);
}
