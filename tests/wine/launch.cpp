// Test launcher: starts a program with a raw command line, byte for byte.
//
//   launch.exe PROGRAM COMMAND_LINE_FILE
//
// wine builds a command line of its own from the arguments it is given,
// quoting and escaping them, so a test cannot hand a program an exact
// command line through wine.  This launcher reads the command line from a
// file (Shift-JIS bytes, quotes and backslashes as written; no line feed
// at the end unless it belongs to the command line) and passes it to
// CreateProcessA unchanged.  The program shares the launcher's standard
// handles, so its output reaches our standard output unchanged, and its
// exit code becomes ours.  The launcher's own failures go to standard
// error with exit code LAUNCH_FAILED, which no tested program uses.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const int LAUNCH_FAILED = 125;

bool read_whole_file(const char *path, std::string &bytes) {
    FILE *file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: launch PROGRAM COMMAND_LINE_FILE\n");
        return LAUNCH_FAILED;
    }
    std::string command_line;
    if (!read_whole_file(argv[2], command_line)) {
        std::fprintf(stderr, "launch: cannot read %s\n", argv[2]);
        return LAUNCH_FAILED;
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line buffer, so it gets a
    // writable copy with its NUL.
    if (!CreateProcessA(argv[1], command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "launch: cannot start %s (error %lu)\n", argv[1], GetLastError());
        return LAUNCH_FAILED;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 0;
    if (!GetExitCodeProcess(process.hProcess, &exit_code)) exit_code = LAUNCH_FAILED;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(exit_code);
}
