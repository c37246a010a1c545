// What each run of LSIFT1.EXE on a DOS must give: the rows of every
// behaviour, the input files they read, and the commands given to the DOS
// shell. Both DOSes run the same rows and expect the same results; only the
// full disk's drive letter differs.
#pragma once

#include <map>
#include <string>
#include <vector>

constexpr size_t TAIL_MAX = 126;  // bytes of a DOS command tail

struct dos_row {
    std::string name;
    std::string tail;  // the command tail, byte for byte
    std::string want;  // the bytes of the row's output file afterwards
    int exit_code;
    // Where standard output goes: "", a file of its own; "+NAME", the end of
    // the session's file NAME (as >> NAME does); "=NAME", NAME emptied or
    // created (as > NAME does); else that DOS path, created and not compared.
    std::string output;
};

// Whether want is compared with the row's output file: with every output
// but a DOS path of its own.
bool output_is_compared(const dos_row &r);

// A file of the session's drive C:, 8.3 names only.
struct input_file {
    std::string name;
    std::string bytes;
};

// A command of the DOS shell, with the shell's own redirection: its exit
// code, and the bytes of one file afterwards.
struct shell_row {
    std::string name;
    std::string command;  // the line after "LSIFT1"
    std::string file;     // the file compared
    std::string want;
    int exit_code;
};

struct dos_rows {
    std::map<std::string, std::vector<dos_row>> behaviours;  // the rows of each behaviour, by its name
    std::vector<shell_row> shell;
    std::vector<input_file> inputs;  // the files of drive C: that the rows read
};

// full_disk_drive: the drive of the small empty floppy, "D:" or "B:".
dos_rows make_dos_rows(const std::string &full_disk_drive);
