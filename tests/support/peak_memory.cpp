// peak_memory FILE COMMAND [ARGUMENT...]: runs the command with this
// program's streams, writes the peak resident memory of it and of every
// process it waited for (ru_maxrss, in KiB) to FILE, and ends as it did.
//
// A test cannot read that figure for its own child: Linux counts the memory of
// the process that called exec in the peak of the program it starts, so the
// test's own size would be measured too. This runner stays a few megabytes.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_memory FILE COMMAND [ARGUMENT...]\n");
        return 125;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("peak_memory: fork");
        return 125;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("peak_memory: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("peak_memory: wait4");
            return 125;
        }
    }
    std::FILE* const file = std::fopen(argv[1], "w");
    if (file == nullptr || std::fprintf(file, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(file) != 0) {
        std::perror("peak_memory: cannot write the figure");
        return 125;
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
