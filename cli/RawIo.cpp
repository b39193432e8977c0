/*
 * Moves bytes through the standard descriptors with the C library's unbuffered calls, picked by
 * macro for Windows or POSIX. A read returns after one successful call, while a write loops until
 * the text is used up; both retry when interrupted and hand back errno on other failures. The two
 * Use functions change process-wide state, so they belong before the first read or write.
 */
#include "cli/RawIo.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define ORVALEN_READ _read
#define ORVALEN_WRITE _write
#define ORVALEN_CLOSE _close
#else
#include <csignal>
#include <unistd.h>
#define ORVALEN_READ ::read
#define ORVALEN_WRITE ::write
#define ORVALEN_CLOSE ::close
#endif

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
    // Capped before the cast: where unsigned has 32 bits, a capacity of 4 GiB would become 0, and
    // the read would look like end of input.
    const auto count = static_cast<unsigned>(capacity < kMaxChunk ? capacity : kMaxChunk);
    for (;;) {
        const auto got = ORVALEN_READ(kInputFd, buffer, count);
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
        const auto count = static_cast<unsigned>(text.size() < kMaxChunk ? text.size() : kMaxChunk);
        const auto written = ORVALEN_WRITE(fd, text.data(), count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may take part of the text: with 4 of 10 bytes written, the next pass sends the
        // other 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int CloseOutput() noexcept
{
    if (ORVALEN_CLOSE(kOutputFd) == 0)
        return 0;
    // Started without a standard output: any write would have failed and been
    // reported already, so a run that wrote nothing has nothing to say.
    return errno == EBADF ? 0 : errno;
}

void UseDefaultPipeSignal() noexcept
{
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    // A blocked signal would stay pending even with its default action restored, so the mask needs
    // changing as well.
    sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
#endif
}

void UseBinaryStreams() noexcept
{
#ifdef _WIN32
    // Text mode would turn "\n" into "\r\n" on output.
    _setmode(kInputFd, _O_BINARY);
    _setmode(kOutputFd, _O_BINARY);
    _setmode(kErrorFd, _O_BINARY);
#endif
}

} // namespace orvalen::cli
