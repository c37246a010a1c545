#include "dos_session.h"

#include "support/process.h"
#include "support/files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <sys/stat.h>

namespace {

// A FAT12 floppy image of 160 KiB, empty: 313 clusters of 512 bytes.
std::string empty_floppy()
{
    std::string img(320 * 512, '\0');
    const unsigned char boot[] = {
        0xEB, 0x3C, 0x90, 'L', 'S', 'I', 'F', 'T', 'T', 'S', 'T',
        0x00, 0x02,  // bytes per sector
        0x01,        // sectors per cluster
        0x01, 0x00,  // reserved sectors
        0x02,        // FATs
        0x40, 0x00,  // root directory entries
        0x40, 0x01,  // sectors
        0xFE,        // media: single-sided, 8 sectors per track
        0x01, 0x00,  // sectors per FAT
        0x08, 0x00,  // sectors per track
        0x01, 0x00,  // heads
    };
    img.replace(0, sizeof boot, reinterpret_cast<const char *>(boot), sizeof boot);
    img[510] = char(0x55);
    img[511] = char(0xAA);
    for (size_t fat : {512u, 1024u})
        img.replace(fat, 3, "\xFE\xFF\xFF");
    return img;
}

// EL.BAT, called after each shell command: appends "EL N" to SHELL.TXT, N
// the exit code (IF ERRORLEVEL n holds for n and above, so the last one
// that holds wins).
const char ERRORLEVEL_BAT[] = "@ECHO OFF\r\nSET EL=0\r\nIF ERRORLEVEL 1 SET EL=1\r\nIF ERRORLEVEL 2 SET EL=2\r\n"
                              "IF ERRORLEVEL 3 SET EL=3\r\nIF ERRORLEVEL 4 SET EL=4\r\nIF ERRORLEVEL 255 SET EL=255\r\n"
                              "ECHO EL %EL% >> SHELL.TXT\r\n";


// The session's file that gets the output of each case, in the order of
// the cases; "" for an output that is not compared.
std::vector<std::string> output_files(const dos_rows &rows)
{
    std::vector<std::string> files;
    for (const auto &[behaviour, table] : rows.behaviours) {
        for (const dos_row &r : table) {
            std::string file = r.output.empty() ? "O" + std::to_string(files.size()) + ".TXT" : r.output.substr(1);
            files.push_back(output_is_compared(r) ? file : "");
        }
    }
    return files;
}

// CASES.DAT, as LAUNCH.EXE reads it: for each case the tail and the file
// that gets its output, "+NAME" to append to NAME.
std::string case_list(const dos_rows &rows, const std::vector<std::string> &files)
{
    std::string list;
    size_t case_no = 0;
    for (const auto &[behaviour, table] : rows.behaviours) {
        for (const dos_row &r : table) {
            std::string out = r.output.empty() || r.output[0] == '=' ? files[case_no] : r.output;
            list += char(r.tail.size()) + r.tail + char(out.size()) + out;
            ++case_no;
        }
    }
    return list;
}

} // namespace

std::string full_disk_drive(const std::string &freedos_boot_floppy) { return freedos_boot_floppy.empty() ? "D:" : "B:"; }

dos_session run_dos_session(const dos_rows &rows, const std::string &freedos_boot_floppy)
{
    dos_session s;
    s.dir = make_scratch_dir("lsift-dos");
    for (const char *exe : {LSIFT1_DOS_EXE, LAUNCH_DOS_EXE}) {
        std::string name = exe;
        write_file(s.dir + "/" + name.substr(name.rfind('/') + 1), read_file(exe));
    }
    for (const input_file &f : rows.inputs)
        write_file(s.dir + "/" + f.name, f.bytes);
    mkdir((s.dir + "/SUBDIR").c_str(), 0755);
    const std::string floppy = s.dir + "/FULL.IMA";
    write_file(floppy, empty_floppy());
    const std::vector<std::string> files = output_files(rows);
    write_file(s.dir + "/CASES.DAT", case_list(rows, files));
    std::string shell_bat = "@ECHO OFF\r\n";
    for (const shell_row &r : rows.shell)
        shell_bat += "LSIFT1" + r.command + "\r\nCALL EL.BAT\r\n";
    write_file(s.dir + "/SHELL.BAT", shell_bat);
    write_file(s.dir + "/EL.BAT", ERRORLEVEL_BAT);

    child_setup setup;
    if (freedos_boot_floppy.empty())
        setup.argv = {"/bin/sh", DOSBOX_RUNNER, s.dir, "imgmount d " + floppy + " -t floppy", "CALL SHELL.BAT",
                      "LAUNCH"};
    else
        setup.argv = {"/usr/bin/env", "python3", FREEDOS_RUNNER, freedos_boot_floppy, s.dir, floppy, "CALL SHELL.BAT",
                      "LAUNCH"};
    const char *dos_name = freedos_boot_floppy.empty() ? "DOSBox" : "FreeDOS";
    auto start = std::chrono::steady_clock::now();
    child_result session = run_child(setup, 400);  // the runners stop the emulator first
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    s.log = session.out + session.err;
    std::printf("%zu cases and %zu shell commands in one %s session of %.1f s\n", files.size(), rows.shell.size(),
                dos_name, took.count());

    std::istringstream lines(read_file(s.dir + "/RESULTS.TXT"));
    size_t case_no = 0;
    int deepest = 0;
    for (const auto &[behaviour, table] : rows.behaviours) {
        for (size_t i = 0; i < table.size(); ++i, ++case_no) {
            dos_result got;
            std::string line;
            if (std::getline(lines, line) &&
                std::sscanf(line.c_str(), "%d %d %d", &got.exit_code, &got.how, &got.stack) == 3) {
                got.ran = true;
                deepest = std::max(deepest, got.stack);
                if (!files[case_no].empty())
                    got.out = read_file(s.dir + "/" + files[case_no]);
            }
            s.behaviours[behaviour].push_back(got);
        }
    }
    std::istringstream shell_lines(read_file(s.dir + "/SHELL.TXT"));
    for (const shell_row &r : rows.shell) {
        dos_result got;
        std::string line;
        got.ran = std::getline(shell_lines, line) && std::sscanf(line.c_str(), "EL %d", &got.exit_code) == 1;
        got.out = read_file(s.dir + "/" + r.file);
        s.shell.push_back(got);
    }
    s.standard_error = read_file(s.dir + "/STDERR.TXT");
    std::printf("The deepest stack of a case: %d bytes (the layout keeps %d)\n", deepest, DOS_STACK_MIN);
    return s;
}
