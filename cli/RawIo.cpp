#include "RawIo.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define ORVALEN_READ _read
#define ORVALEN_WRITE _write
#else
#include <unistd.h>
#define ORVALEN_READ ::read
#define ORVALEN_WRITE ::write
#endif

namespace orvalen::cli {
namespace {
constexpr int kInputFd = 0;
constexpr int kOutputFd = 1;
constexpr int kErrorFd = 2;
// Keeps each call's count within what every platform's read/write accepts.
constexpr std::size_t kMaxChunk = 1 << 30;
} // namespace

long ReadInput(char* buffer, std::size_t capacity) noexcept
{
    const auto count = static_cast<unsigned>(capacity < kMaxChunk ? capacity : kMaxChunk);
    for (;;) {
        const auto got = ORVALEN_READ(kInputFd, buffer, count);
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR)
            return -1;
    }
}

bool WriteAll(Stream stream, std::string_view text) noexcept
{
    const int fd = stream == Stream::Out ? kOutputFd : kErrorFd;
    while (!text.empty()) {
        const auto count = static_cast<unsigned>(text.size() < kMaxChunk ? text.size() : kMaxChunk);
        const auto written = ORVALEN_WRITE(fd, text.data(), count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void UseBinaryStreams() noexcept
{
#ifdef _WIN32
    _setmode(kInputFd, _O_BINARY);
    _setmode(kOutputFd, _O_BINARY);
    _setmode(kErrorFd, _O_BINARY);
#endif
}

} // namespace orvalen::cli
