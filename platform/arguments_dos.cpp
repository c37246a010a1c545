#include "arguments.h"
#include "dos.h"

namespace {

constexpr uint16_t PATH_MAX_DOS = 80;  // a full DOS path: drive, 64 bytes of directory, 8.3 name

// The command line as the splitter reads it: the program's path in quotes,
// then the tail. The quotes keep the path apart from a tail that does not
// start with a blank (LSIFT1"a" ...).
char command_line[1 + PATH_MAX_DOS + 1 + TAIL_MAX + 1];
char word_bytes[sizeof command_line + 2];
const char *words[sizeof command_line / 2 + 3];

// DOS 3 and later put the program's path after the environment's strings
// (each ended by a NUL, the last by two) and a word that counts the strings
// that follow, 1. Without it the name stays empty.
size_t copy_program_path(char *to)
{
    uint16_t env = uint16_t(psp_byte(PSP_ENVIRONMENT) | psp_byte(PSP_ENVIRONMENT + 1) << 8);
    if (env == 0)
        return 0;
    uint16_t at = 0;
    while (far_byte(env, at) != 0 || far_byte(env, uint16_t(at + 1)) != 0) {
        if (++at == 0x8000)  // no end within the largest environment DOS makes
            return 0;
    }
    at = uint16_t(at + 2);
    if (far_byte(env, at) != 1 || far_byte(env, uint16_t(at + 1)) != 0)
        return 0;
    at = uint16_t(at + 2);
    size_t n = 0;
    for (uint8_t b; n < PATH_MAX_DOS && (b = far_byte(env, uint16_t(at + n))) != 0 && b != '"'; ++n)
        to[n] = char(b);
    return n;
}

} // namespace

bool take_arguments(run_arguments &args, const split_rules &rules, int, char **)
{
    size_t n = 0;
    command_line[n++] = '"';
    n += copy_program_path(command_line + n);
    command_line[n++] = '"';
    uint8_t length = psp_byte(PSP_TAIL_LENGTH);
    for (uint16_t i = 0; i < length && i < TAIL_MAX; ++i) {
        uint8_t b = psp_byte(uint16_t(PSP_TAIL + i));
        if (b == '\r')
            break;
        command_line[n++] = char(b);
    }
    command_line[n] = 0;
    split_room room = {word_bytes, sizeof word_bytes, words, sizeof words / sizeof words[0]};
    int count = split_command_line(command_line, rules, room);
    if (count < 0)
        return false;
    args.argc = count;
    args.argv = words;
    return true;
}
