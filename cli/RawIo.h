#pragma once
// Unbuffered standard streams: the batch loop does its own buffering in big
// blocks, so stdio's buffers and locks would only add a copy.

#include <cstddef>
#include <string_view>

namespace orvalen::cli {

enum class Stream { Out, Err };

// Reads whatever standard input has ready (at most capacity bytes) without
// waiting for a full block, so typed lines are answered as they come.
// Gives 0 at end of input and -1 on a read error.
long ReadInput(char* buffer, std::size_t capacity) noexcept;

// Writes all of text; false when the stream refuses it.
bool WriteAll(Stream stream, std::string_view text) noexcept;

// Line endings pass through untouched on every platform.
void UseBinaryStreams() noexcept;

} // namespace orvalen::cli
