#pragma once
// Unbuffered standard streams: the batch loop does its own buffering in big
// blocks, so stdio's buffers and locks would only add a copy.

#include <cstddef>
#include <string_view>

namespace orvalen::cli {

enum class Stream { Output, Error };

struct ReadResult {
    std::size_t count = 0;  // 0 at end of input
    int error = 0;          // the errno of a failed read, else 0
};

// Reads whatever standard input has ready (at most capacity bytes) without
// waiting for a full block, so typed lines are answered as they come.
ReadResult ReadInput(char* buffer, std::size_t capacity) noexcept;

// Writes all of text. Gives 0, or the errno of the write that failed.
int WriteAll(Stream stream, std::string_view text) noexcept;

// Closes standard output, where a file system may report a write it had
// deferred. Gives 0, or the errno of the failure.
int CloseOutput() noexcept;

// A reader that goes away early (head, a closed pager) ends the program at its
// next write, quietly, even when it was started with SIGPIPE ignored or blocked.
void UseDefaultPipeSignal() noexcept;

// Line endings pass through untouched on every platform.
void UseBinaryStreams() noexcept;

} // namespace orvalen::cli
