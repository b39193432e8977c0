#pragma once
// Test helper (POSIX): starts orvalen-weekday, or any program, itself, for
// what QProcess cannot arrange or show; see CompanionProcess.h for the rest.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// How a child ended, with what QProcess cannot arrange or show: a pipe
// without reader as standard output, SIGPIPE ignored or blocked from the
// start, raw bytes as arguments, and the signal that ended it.
struct ChildEnd {
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
    QByteArray out;
    QByteArray err;
};

enum class OutputTo { File, PipeWithoutReader };
enum class PipeSignal { Default, Ignored, Blocked };

Q_DECLARE_METATYPE(PipeSignal)

inline ChildEnd SpawnAndWait(const QList<QByteArray>& argv, const QByteArray& input = {},
                             OutputTo outputTo = OutputTo::File, PipeSignal pipeSignal = PipeSignal::Default)
{
    QTemporaryFile in, out, err;
    if (!in.open() || !out.open() || !err.open() || in.write(input) != input.size() || !in.flush())
        qFatal("cannot make the child's temporary files");

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, QFile::encodeName(in.fileName()).constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, QFile::encodeName(err.fileName()).constData(), O_WRONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (outputTo == OutputTo::File) {
        posix_spawn_file_actions_addopen(&files, 1, QFile::encodeName(out.fileName()).constData(), O_WRONLY, 0);
    } else {
        // The reader is gone before the child starts, so its first write meets a broken pipe.
        if (pipe(pipeEnds) != 0)
            qFatal("pipe: %s", strerror(errno));
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t nothing;
    sigemptyset(&nothing);
    short flags = POSIX_SPAWN_SETSIGMASK;
    posix_spawnattr_setsigmask(&attributes, pipeSignal == PipeSignal::Blocked ? &pipeOnly : &nothing);
    if (pipeSignal != PipeSignal::Ignored) {
        flags |= POSIX_SPAWN_SETSIGDEF;
        posix_spawnattr_setsigdefault(&attributes, &pipeOnly);
    }
    posix_spawnattr_setflags(&attributes, flags);
    // An ignored signal stays ignored in the child, and the only way to hand
    // that on is to ignore it here for the moment of the spawn.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    if (pipeSignal == PipeSignal::Ignored)
        sigaction(SIGPIPE, &ignore, &previous);

    std::vector<char*> args;
    for (const QByteArray& arg : argv)
        args.push_back(const_cast<char*>(arg.constData()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawnError = posix_spawn(&pid, args[0], &files, &attributes, args.data(), environ);
    if (pipeSignal == PipeSignal::Ignored)
        sigaction(SIGPIPE, &previous, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    if (spawnError != 0)
        qFatal("cannot start %s: %s", args[0], strerror(spawnError));

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            qFatal("waitpid: %s", strerror(errno));
    }
    ChildEnd end;
    if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    end.out = out.readAll();
    end.err = err.readAll();
    return end;
}
