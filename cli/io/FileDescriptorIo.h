#pragma once
// The loops around the C library's read, write and close on a file
// descriptor, which POSIX (read, write, close) and Windows' C runtime
// (_read, _write, _close) share: each call's count kept within what both
// take, interrupted calls made again, errno handed back.

#include "cli/io/RawIo.h"

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace orvalen::cli {

inline constexpr int kInputFd = 0;
inline constexpr int kOutputFd = 1;
inline constexpr int kErrorFd = 2;
inline constexpr std::size_t kMaxTransferBytes = 1 << 30;

inline int FileDescriptorOf(Stream stream) noexcept
{
    return stream == Stream::Output ? kOutputFd : kErrorFd;
}

template <typename Read>
ReadResult ReadInputFd(Read read, char* buffer, std::size_t capacity) noexcept
{
    const std::size_t count = capacity < kMaxTransferBytes ? capacity : kMaxTransferBytes;
    for (;;) {
        const auto got = read(kInputFd, buffer, static_cast<unsigned>(count));
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR)
            return {0, errno};
    }
}

template <typename Write>
int WriteFd(Write write, int fd, std::string_view text) noexcept
{
    while (!text.empty()) {
        const std::size_t count = text.size() < kMaxTransferBytes ? text.size() : kMaxTransferBytes;
        const auto written = write(fd, text.data(), static_cast<unsigned>(count));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

template <typename Close>
int CloseOutputFd(Close close) noexcept
{
    if (close(kOutputFd) == 0)
        return 0;
    // Started without a standard output: any write would have failed and been
    // reported already, so a run that wrote nothing has nothing to say.
    return errno == EBADF ? 0 : errno;
}

} // namespace orvalen::cli
