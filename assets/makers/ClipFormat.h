#pragma once
// The clip's size and pace, shared by the drawing, the encoder and the file
// writer.

#include <cstdint>

namespace orvalen::clipmaker {

constexpr int kWidth = 121;
constexpr int kHeight = 33;
constexpr int kFrames = 13;
constexpr std::uint32_t kMicrosecondsPerFrame = 100000; // 10 frames a second

}  // namespace orvalen::clipmaker
