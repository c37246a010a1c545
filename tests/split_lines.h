// Lines of a fixture file for the tests of command-line splitting under
// Windows and MS-DOS: each is chosen by one reading of the words, so the
// output tells how the program split them.
#pragma once

#include "bytes.h"

#define L_SPACE "a b\r\n"
#define L_JOINED "ab\r\n"
#define L_QUOTE "a\"b\r\n"
#define L_BACKSLASH "a\\b c\r\n"
#define L_HYO HYO ",x\r\n"
#define L_80 "\x80\"a\r\n"
