// cpu_time RESULT PROGRAM [ARG...]: runs PROGRAM with the arguments, its
// standard streams this program's, and writes to the file RESULT the CPU
// time it took, user plus system of the process and of the children it
// waited for, and its wall time, in microseconds: "CPU_US WALL_US". Exit
// code: the program's. A Windows program under Wine is one such process;
// Wine's server, which it waits on at start-up, is none of its children.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: cpu_time RESULT PROGRAM [ARG...]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("cpu_time: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("cpu_time: exec");
        _exit(127);
    }
    int status = 0;
    rusage used = {};
    while (wait4(child, &status, 0, &used) < 0) {
        if (errno != EINTR) {
            std::perror("cpu_time: wait4");
            return 2;
        }
    }
    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const long long cpu = (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000000LL + used.ru_utime.tv_usec +
                          used.ru_stime.tv_usec;
    FILE *out = std::fopen(argv[1], "w");
    if (out == nullptr || std::fprintf(out, "%lld %lld\n", cpu, static_cast<long long>(wall.count())) < 0 ||
        std::fclose(out) != 0) {
        std::perror("cpu_time: the result file");
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
