// One session of a DOS that runs every row: the session's files written to
// a scratch directory (the programs, the inputs, the list of cases, the
// shell's batch files, a small empty floppy), DOSBox or FreeDOS under QEMU
// started on it, and what each run left read back.
#pragma once

#include "dos_rows.h"

#include <map>
#include <string>
#include <vector>

struct dos_result {
    bool ran = false;
    std::string out;  // the bytes of the row's output file, when it is compared
    int exit_code = -1;
    int how = -1;    // 0: the program ended normally
    int stack = -1;  // the deepest the stack went, in bytes (0: not measured)
};

struct dos_session {
    std::string dir;             // the scratch directory, drive C:
    std::string log;             // what the emulator's runner said
    std::string standard_error;  // of every run together
    std::map<std::string, std::vector<dos_result>> behaviours;  // a result for each row of dos_rows
    std::vector<dos_result> shell;
};

// The drive of the small empty floppy: DOSBox mounts it as D:, QEMU has it
// as the second floppy drive.
std::string full_disk_drive(const std::string &freedos_boot_floppy);

// freedos_boot_floppy: "" runs the session under DOSBox.
dos_session run_dos_session(const dos_rows &rows, const std::string &freedos_boot_floppy);
