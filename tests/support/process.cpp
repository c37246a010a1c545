/*
 * Starts a program in a child process, collects what it prints and how it ended, and kills it when
 * a deadline passes. start_child builds the command line and the pipes and forks; exec_child then
 * shapes the child's environment, descriptors, user and limits before the exec. finish_child
 * drains the pipes, reaps the child and closes the descriptors, so each started child has to be
 * passed to it once.
 */
#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#ifndef __has_feature
// A compiler without __has_feature could not parse the #if in sanitized_build; with 0 here,
// __SANITIZE_ADDRESS__ decides alone.
#define __has_feature(x) 0
#endif

namespace {

// The monotonic clock keeps deadlines right when the wall clock is set. 3 s and 250000000 ns give
// 3250.
long now_ms()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return long(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Keeps what the variable already holds: "a.so" with "b.so" and ":" becomes "a.so:b.so". An unset
// or empty variable gets the value alone, with no leading separator.
void append_env(const char *name, const std::string &value, const char *separator)
{
    const char *old = std::getenv(name);
    std::string joined = old != nullptr && *old != 0 ? std::string(old) + separator + value : value;
    setenv(name, joined.c_str(), 1);
}

// In the child, between fork and exec: only plain system calls.
[[noreturn]] void exec_child(const child_setup &setup, const std::vector<std::string> &words, int out_w,
                             int err_w)
{
    for (const auto &[name, value] : setup.env)
        setenv(name.c_str(), value.c_str(), 1);
    // Runs after the settings above, so a name in both lists ends up unset.
    for (const std::string &name : setup.unset_env)
        unsetenv(name.c_str());
    if (!setup.cwd.empty() && chdir(setup.cwd.c_str()) != 0)
        _exit(127);
    if (setup.fail_read_at >= 0 || setup.chop_io) {
        if (setup.fail_read_at >= 0)
            setenv("LSIFT_TEST_READ_FAILS_AT", std::to_string(setup.fail_read_at).c_str(), 1);
        if (setup.chop_io)
            setenv("LSIFT_TEST_CHOP", "1", 1);
        if (programs_emulated())  // the emulator's own loader must not take the target's library
            setenv("QEMU_SET_ENV", ("LD_PRELOAD=" + std::string(fail_read_library())).c_str(), 1);
        else
            append_env("LD_PRELOAD", fail_read_library(), ":");
        if (sanitized_build())  // the sanitizer runtime would refuse a library loaded before it
            append_env("ASAN_OPTIONS", "verify_asan_link_order=0", ":");
    }
    // An ignored signal stays ignored across exec, so this is what the program starts with.
    // SIG_DFL also undoes an ignore inherited from the test process.
    signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    // The pipe ends are close-on-exec but the copies dup2 makes are not, so only descriptors 1 and
    // 2 carry the pipes into the program.
    if (setup.stdout_fd == STDOUT_CLOSED)
        close(1);
    else
        dup2(setup.stdout_fd == STDOUT_PIPE ? out_w : setup.stdout_fd, 1);
    dup2(err_w, 2);
    if (setup.as_nobody && geteuid() == 0) {
        const passwd *pw = getpwnam("nobody");
        uid_t uid = pw != nullptr ? pw->pw_uid : 65534;
        gid_t gid = pw != nullptr ? pw->pw_gid : 65534;
        // Groups and gid change before the uid: after setuid the process no longer has the right
        // to change them.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(126);
    }
    // Soft and hard limit are set alike, so an unprivileged program cannot raise its own; 1024 KiB
    // gives 1048576 bytes. The limit also covers a runner or time command put before the program.
    if (setup.address_space_kib > 0) {
        rlimit limit = {rlim_t(setup.address_space_kib) * 1024, rlim_t(setup.address_space_kib) * 1024};
        setrlimit(RLIMIT_AS, &limit);
    }
    if (setup.file_size_kib > 0) {
        rlimit limit = {rlim_t(setup.file_size_kib) * 1024, rlim_t(setup.file_size_kib) * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char *> argv;
    for (const std::string &w : words)
        argv.push_back(const_cast<char *>(w.c_str()));
    // execv needs the closing null pointer. It does no PATH search, so the first word has to be a
    // path.
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

} // namespace

const char *fail_read_library() { return FAIL_READ_LIBRARY; }

bool programs_emulated() { return *PROGRAM_RUNNER != 0; }

// The two literals are joined by the preprocessor's rules, so PROGRAM_RUNNER has to be a string
// literal, not a variable.
std::string program_runner_prefix() { return programs_emulated() ? PROGRAM_RUNNER " " : ""; }

bool can_measure_rss()
{
    return !sanitized_build() && !programs_emulated() && access("/usr/bin/time", X_OK) == 0;
}

bool sanitized_build()
{
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
}

child start_child(const child_setup &setup)
{
    child c = {-1, -1, -1, ""};
    std::vector<std::string> words;
    if (setup.measure_rss) {
        // mkstemp only reserves a unique name; time writes the figure there through -o, which
        // keeps it out of the captured standard error.
        char tmpl[] = "/tmp/lsift-rss-XXXXXX";
        int fd = mkstemp(tmpl);
        if (fd >= 0)
            close(fd);
        c.rss_file = tmpl;
        words = {"/usr/bin/time", "-q", "-f", "%M", "-o", c.rss_file};
    }
    // Split at whitespace, so a runner "emu -L dir" puts three words before the program.
    std::istringstream runner(setup.host_program ? "" : PROGRAM_RUNNER);
    for (std::string word; runner >> word;)
        words.push_back(word);
    words.insert(words.end(), setup.argv.begin(), setup.argv.end());

    int out_pipe[2] = {-1, -1}, err_pipe[2];
    // On failure pid is still -1, which run_child takes as not started.
    if (setup.stdout_fd == STDOUT_PIPE && pipe2(out_pipe, O_CLOEXEC) != 0)
        return c;
    if (pipe2(err_pipe, O_CLOEXEC) != 0)
        return c;
    c.pid = fork();
    if (c.pid == 0)
        exec_child(setup, words, out_pipe[1], err_pipe[1]);
    // The parent gives up its write ends; while it held one, reading would never reach end of
    // file.
    if (out_pipe[1] >= 0)
        close(out_pipe[1]);
    close(err_pipe[1]);
    c.out_fd = out_pipe[0];
    c.err_fd = err_pipe[0];
    return c;
}

child_result finish_child(child &c, int timeout_seconds)
{
    child_result r;
    const long deadline = now_ms() + long(timeout_seconds) * 1000;
    char buf[65536];
    while ((c.out_fd >= 0 || c.err_fd >= 0) && now_ms() < deadline) {
        // poll skips a negative descriptor and reports no events for it, so a pipe that is closed
        // or was never made drops out by itself.
        pollfd fds[2] = {{c.out_fd, POLLIN, 0}, {c.err_fd, POLLIN, 0}};
        if (poll(fds, 2, 100) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // A hang-up counts as well as data: read then delivers what is left and finally 0,
            // which closes the pipe below.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? r.out : r.err).append(buf, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                (i == 0 ? c.out_fd : c.err_fd) = -1;
            }
        }
    }
    int status = 0;
    // A program can close its output before it ends, so its end is waited for separately, against
    // the same deadline.
    while (waitpid(c.pid, &status, WNOHANG) == 0) {
        if (now_ms() >= deadline) {
            r.timed_out = true;
            kill(c.pid, SIGKILL);
            // SIGKILL cannot be caught, so a blocking wait will do here; it reaps the child and
            // fills status with the signal.
            waitpid(c.pid, &status, 0);
            break;
        }
        usleep(2000);
    }
    // Open here only when the reading loop stopped before end of file.
    for (int *fd : {&c.out_fd, &c.err_fd}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    if (WIFEXITED(status))
        r.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    if (!c.rss_file.empty()) {
        std::ifstream f(c.rss_file);
        std::string line, last;
        // The last non-empty line is the figure, so lines before it are passed over; an empty file
        // gives -1.
        while (std::getline(f, line))
            if (!line.empty())
                last = line;
        r.max_rss_kib = last.empty() ? -1 : std::atol(last.c_str());
        std::remove(c.rss_file.c_str());
    }
    return r;
}

child_result run_child(const child_setup &setup, int timeout_seconds)
{
    child c = start_child(setup);
    if (c.pid < 0)
        return {};
    return finish_child(c, timeout_seconds);
}

// The exit status is dropped: false means the process had to be killed at the deadline.
bool wait_quietly(pid_t pid, int timeout_seconds)
{
    const long deadline = now_ms() + long(timeout_seconds) * 1000;
    int status;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (now_ms() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        usleep(2000);
    }
    return true;
}

std::string read_some(int fd, size_t n, int timeout_seconds)
{
    const long deadline = now_ms() + long(timeout_seconds) * 1000;
    std::string got;
    char buf[4096];
    while (got.size() < n && now_ms() < deadline) {
        pollfd p = {fd, POLLIN, 0};
        // A timeout or an interrupted poll tries again until the deadline.
        if (poll(&p, 1, 100) <= 0)
            continue;
        // Asks for no more than is missing, so later bytes stay in the pipe for the next reader.
        // For n = 5000 the first request is 4096, and after a full read the next is 904.
        size_t want = n - got.size() < sizeof buf ? n - got.size() : sizeof buf;
        ssize_t k = read(fd, buf, want);
        if (k <= 0)
            break;
        got.append(buf, size_t(k));
    }
    return got;
}
