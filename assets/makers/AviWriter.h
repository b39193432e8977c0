#pragma once
// The clip's file: one RLE8 video stream with its palette, the encoded frames
// and an index, as an AVI the window's player reads.

#include "assets/makers/ClipPalette.h"

#include <cstdint>
#include <vector>

namespace orvalen::clipmaker {

// `chunks` are the encoded frames in order; the first must stand on its own.
std::vector<std::uint8_t> WriteAvi(const Palette& palette, const std::vector<std::vector<std::uint8_t>>& chunks);

}  // namespace orvalen::clipmaker
