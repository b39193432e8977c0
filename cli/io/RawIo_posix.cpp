/*
 * Hands the POSIX read, write and close calls to the shared descriptor loops and restores SIGPIPE.
 */
#include "cli/io/RawIo.h"

#include "cli/io/FileDescriptorIo.h"

#include <csignal>
#include <unistd.h>

namespace orvalen::cli {

ReadResult ReadInput(char* buffer, std::size_t capacity) noexcept
{
    return ReadInputFd(::read, buffer, capacity);
}

int WriteAll(Stream stream, std::string_view text) noexcept
{
    return WriteFd(::write, FileDescriptorOf(stream), text);
}

int CloseOutput() noexcept
{
    return CloseOutputFd(::close);
}

void UseDefaultPipeSignal() noexcept
{
    std::signal(SIGPIPE, SIG_DFL);
    // A blocked signal stays pending whatever its disposition, and exec passes both states on, so
    // both are undone.
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
}

// POSIX streams carry bytes as they are.
void UseBinaryStreams() noexcept {}

} // namespace orvalen::cli
