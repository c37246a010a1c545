// The behaviours of the filter as one table of cases, run both in memory
// (through every path of the read loop) and through the built programs, so
// that each behaviour is written down once.
#pragma once

#include "model.h"

#include <cstdint>
#include <string>
#include <vector>

enum case_editions { BOTH_EDITIONS, LSIFT3_ONLY, LSIFT1_ONLY };

enum case_message {
    NO_MESSAGE,
    LONG_LINE_MESSAGE,  // "<file> の <line> 行目が <limit> バイトを超えています｡" after the output
};

struct behaviour_case {
    const char *name;
    case_editions editions;
    std::vector<std::string> args;  // keyword, mode, delimiter, field number; the file comes last
    std::string input;
    std::string want;   // standard output before any message
    int exit_code;
    case_message message;
    uint64_t message_line;  // LONG_LINE_MESSAGE: the line named
    int code_page;          // the system's code page; 932 where nothing else is said
};

const std::vector<behaviour_case> &behaviour_cases();

bool case_runs_for(const behaviour_case &c, model_edition e);

// The whole output expected of the case for an edition and a file name.
std::string expected_output(const behaviour_case &c, model_edition e, const std::string &file);
