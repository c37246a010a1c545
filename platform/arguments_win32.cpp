/*
 * Splits the process's raw command line into two heap blocks sized from its length; on success
 * args points into the word block.
 */
#include "arguments.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

bool take_arguments(run_arguments &args, const split_rules &rules, int, char **)
{
    const char *line = GetCommandLineA();
    const size_t len = std::strlen(line);
    // The words live until the process ends.
    split_room room;
    // For the line "a b", len 3 gives 5 bytes and 4 pointers; the split uses 4 and 3.
    room.bytes_cap = len + 2;
    room.words_cap = len / 2 + 3;
    room.bytes = static_cast<char *>(std::malloc(room.bytes_cap));
    room.words = static_cast<const char **>(std::malloc(room.words_cap * sizeof(const char *)));
    if (room.bytes == nullptr || room.words == nullptr)
        return false;
    int count = split_command_line(line, rules, room);
    if (count < 0)
        return false;
    args.argc = count;
    args.argv = room.words;
    return true;
}
