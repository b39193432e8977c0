#pragma once
// Reader for AVI (RIFF) clips whose video frames are uncompressed DIBs
// (8-bit palettised, 24 or 32 bit) or RLE8. Plain C++: the clip is outside
// input, so every size, offset and count is checked before use.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace orvalen::aviclip {

class AviOpenError : public std::runtime_error {
public:
    AviOpenError() : std::runtime_error("Cannot open AVI") {}
};

struct AviFrame {
    // Top-down rows of 0xAARRGGBB pixels, width * height of them.
    std::vector<std::uint32_t> pixels;
};

struct AviClip {
    int width = 0;
    int height = 0;
    std::uint32_t microsecondsPerFrame = 0;
    std::vector<AviFrame> frames; // every frame fully composed (RLE8 deltas applied)
};

// Throws AviOpenError for anything it does not fully understand.
AviClip DecodeAviClip(std::span<const std::uint8_t> bytes);

// Reads and decodes a file; a missing or unreadable file throws AviOpenError too.
AviClip ReadAviClip(const char* path);

} // namespace orvalen::aviclip
