#pragma once
// The clip's colour table, built from the drawn frames.

#include <cstdint>
#include <map>
#include <vector>

namespace orvalen::clipmaker {

// Palette: the backdrop is entry 0; the other colours are merged pairwise,
// closest first, until they fit the 255 entries left.
struct Palette {
    std::vector<std::uint32_t> colours;
    std::map<std::uint32_t, std::uint8_t> index;
};

Palette BuildPalette(const std::vector<std::vector<std::uint32_t>>& frames);

}  // namespace orvalen::clipmaker
