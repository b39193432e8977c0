#include "cli/RawIo.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace orvalen::cli {
namespace {
constexpr int kInputFd = 0;
constexpr int kOutputFd = 1;
constexpr int kErrorFd = 2;
// Keeps each call's count within what every platform's read/write accepts.
constexpr std::size_t kMaxChunk = 1 << 30;
} // namespace

ReadResult ReadInput(char* buffer, std::size_t capacity) noexcept
{
    const std::size_t count = capacity < kMaxChunk ? capacity : kMaxChunk;
    for (;;) {
        const ssize_t got = ::read(kInputFd, buffer, count);
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR)
            return {0, errno};
    }
}

int WriteAll(Stream stream, std::string_view text) noexcept
{
    const int fd = stream == Stream::Out ? kOutputFd : kErrorFd;
    while (!text.empty()) {
        const std::size_t count = text.size() < kMaxChunk ? text.size() : kMaxChunk;
        const ssize_t written = ::write(fd, text.data(), count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int CloseOutput() noexcept
{
    if (::close(kOutputFd) == 0)
        return 0;
    // Started without a standard output: any write would have failed and been
    // reported already, so a run that wrote nothing has nothing to say.
    return errno == EBADF ? 0 : errno;
}

void UseDefaultPipeSignal() noexcept
{
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    // SIG_UNBLOCK removes just SIGPIPE from the inherited mask and leaves other blocked signals as
    // they were.
    sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
}

// POSIX streams carry bytes as they are.
void UseBinaryStreams() noexcept {}

} // namespace orvalen::cli
