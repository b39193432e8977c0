#include "cli/io/RawIo.h"

#include "cli/io/FileDescriptorIo.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

// A console shows text in its own code page, whatever bytes a program
// writes: the console, where there is one, gets UTF-16 (WriteConsoleW) and
// gives it (ReadConsoleW), so Cyrillic shows as Cyrillic in any code page.
// Files and pipes get the same UTF-8 bytes as on every other system.

namespace orvalen::cli {
namespace {
constexpr std::size_t kConsoleChunk = 4096;
constexpr wchar_t kConsoleEndOfInput = 0x1A;  // Ctrl+Z, then Enter

HANDLE consoleOf(int fd) noexcept
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

// How many bytes at the end of text begin a character that is not complete
// yet: they wait for the next write, as the console takes whole characters.
std::size_t incompleteTail(std::string_view text) noexcept
{
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: the lead is further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

int writeConsoleUtf8(HANDLE console, std::string& pending, std::string_view text) noexcept
{
    try {
        pending.append(text);
        const std::size_t whole = pending.size() - incompleteTail(pending);
        std::wstring wide;
        for (std::size_t start = 0; start < whole;) {
            const std::size_t count = std::min(whole - start, kConsoleChunk);
            const std::size_t cut = count - incompleteTail(std::string_view(pending).substr(start, count));
            const int length = MultiByteToWideChar(CP_UTF8, 0, pending.data() + start, int(cut), nullptr, 0);
            wide.resize(std::size_t(length));
            MultiByteToWideChar(CP_UTF8, 0, pending.data() + start, int(cut), wide.data(), length);
            for (const wchar_t* at = wide.data(); at < wide.data() + wide.size();) {
                DWORD written = 0;
                if (!WriteConsoleW(console, at, DWORD(wide.data() + wide.size() - at), &written, nullptr))
                    return EIO;
                at += written;
            }
            start += cut;
        }
        pending.erase(0, whole);
        return 0;
    } catch (...) {
        return ENOMEM;
    }
}

ReadResult readConsoleUtf8(HANDLE console, char* buffer, std::size_t capacity) noexcept
{
    // A UTF-16 unit never takes more than three UTF-8 bytes.
    std::array<wchar_t, kConsoleChunk> wide{};
    const DWORD want = DWORD(std::min(capacity / 3, wide.size()));
    if (want == 0)
        return {0, EINVAL};
    DWORD got = 0;
    if (!ReadConsoleW(console, wide.data(), want, &got, nullptr))
        return {0, EIO};
    if (got > 0 && wide[0] == kConsoleEndOfInput)
        return {0, 0};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(got), buffer, int(capacity), nullptr, nullptr);
    return {std::size_t(bytes), 0};
}

std::string& pendingBytesOf(Stream stream) noexcept
{
    static std::string out;
    static std::string err;
    return stream == Stream::Output ? out : err;
}

} // namespace

ReadResult ReadInput(char* buffer, std::size_t capacity) noexcept
{
    if (HANDLE console = consoleOf(kInputFd))
        return readConsoleUtf8(console, buffer, capacity);
    return ReadInputFd(_read, buffer, capacity);
}

int WriteAll(Stream stream, std::string_view text) noexcept
{
    if (HANDLE console = consoleOf(FileDescriptorOf(stream)))
        return writeConsoleUtf8(console, pendingBytesOf(stream), text);
    return WriteFd(_write, FileDescriptorOf(stream), text);
}

int CloseOutput() noexcept
{
    return CloseOutputFd(_close);
}

// Windows has no SIGPIPE: a write to a closed pipe fails, and is reported.
void UseDefaultPipeSignal() noexcept {}

void UseBinaryStreams() noexcept
{
    _setmode(kInputFd, _O_BINARY);
    _setmode(kOutputFd, _O_BINARY);
    _setmode(kErrorFd, _O_BINARY);
}

} // namespace orvalen::cli
