#include "cli/io/RawIo.h"

#include "cli/io/FileDescriptorIo.h"

#include <csignal>
#include <unistd.h>

namespace orvalen::cli {

ReadResult readInput(char* buffer, std::size_t capacity) noexcept
{
    return readInputFd(::read, buffer, capacity);
}

int writeAll(Stream stream, std::string_view text) noexcept
{
    return writeFd(::write, fileDescriptorOf(stream), text);
}

int closeOutput() noexcept
{
    return closeOutputFd(::close);
}

void useDefaultPipeSignal() noexcept
{
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
}

// POSIX streams carry bytes as they are.
void useBinaryStreams() noexcept {}

} // namespace orvalen::cli
