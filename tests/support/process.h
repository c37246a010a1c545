// Starting the built programs under hostile conditions, for the failure and
// large tests: standard output to a pipe, a file, /dev/full or a closed
// descriptor; SIGPIPE ignored or not; a read failure injected through the
// preload library; another user; peak memory measured; a deadline so that a
// hang fails the test instead of stalling it.
#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

constexpr int STDOUT_PIPE = -1;    // standard output is a pipe the test reads
constexpr int STDOUT_CLOSED = -2;  // descriptor 1 is closed in the child

struct child_setup {
    std::vector<std::string> argv;                             // program path first
    bool host_program = false;                                 // argv[0] is the host's (a shell): never emulated
    std::vector<std::pair<std::string, std::string>> env;      // set in the child
    std::vector<std::string> unset_env;                        // taken out of the child's environment
    std::string cwd;                                           // the child's working directory; "": unchanged
    int stdout_fd = STDOUT_PIPE;                               // or a descriptor to hand over
    bool ignore_sigpipe = false;                               // start with SIGPIPE ignored
    bool as_nobody = false;                                    // drop root to the nobody user
    long fail_read_at = -1;                                    // reads of the input fail from this byte offset on
    bool chop_io = false;                                      // EINTR and 3- or 5-byte transfers, in turn
    bool measure_rss = false;                                  // peak resident set, through /usr/bin/time
    long address_space_kib = 0;                                // RLIMIT_AS of the child; 0: unchanged
    long file_size_kib = 0;                                    // RLIMIT_FSIZE of the child (SIGXFSZ past it); 0: unchanged
};

struct child {
    pid_t pid;
    int out_fd;          // read end of standard output, -1 when it is not a pipe
    int err_fd;          // read end of standard error
    std::string rss_file;
};

struct child_result {
    std::string out, err;
    int exit_code = -1;   // -1 when the program did not exit normally
    int signal = 0;       // the signal that ended it, 0 when it exited
    long max_rss_kib = -1;
    bool timed_out = false;
};

// The preload library that injects read failures (built by the tests).
const char *fail_read_library();

// True when the tests run under a sanitizer: memory figures mean nothing
// there, and an extra preload library must be allowed in.
bool sanitized_build();

// True when the programs run under an emulator (PROGRAM_RUNNER, the
// emulator of a cross build), which start_child puts before them.
bool programs_emulated();

// The words that start a program of this build, with a space after them,
// for a shell that starts one: "" when it runs as it is.
std::string program_runner_prefix();

// True when peak memory can be measured: /usr/bin/time is there, and
// neither a sanitizer nor an emulator inflates the figures.
bool can_measure_rss();

child start_child(const child_setup &setup);

// Reads what remains of standard output and standard error, waits until the
// child ends or the deadline passes (then kills it), and collects the result.
child_result finish_child(child &c, int timeout_seconds = 60);

child_result run_child(const child_setup &setup, int timeout_seconds = 60);

// Waits for a process that is not a program under test (a generator).
bool wait_quietly(pid_t pid, int timeout_seconds);

// Reads up to n bytes from fd, giving up at the deadline; returns what came.
std::string read_some(int fd, size_t n, int timeout_seconds);
