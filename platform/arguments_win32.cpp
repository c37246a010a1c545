#include "arguments.h"

#include "command_line.h"

#include <windows.h>

void take_arguments(run_arguments &args, const edition &ed, const byte_sets &sets, int, char **)
{
    args.words = split_command_line(GetCommandLineA(), split_rules_for(ed, sets));
    for (const std::string &word : args.words)
        args.word_pointers.push_back(word.c_str());
    args.word_pointers.push_back(nullptr);
    args.argc = int(args.words.size());
    args.argv = args.word_pointers.data();
}
