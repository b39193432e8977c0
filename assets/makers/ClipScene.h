#pragma once
// The clip's picture: a tear-off calendar whose day flips with every frame,
// beside a small landscape over which the sun and the moon take turns in one
// loop.

#include <cstdint>
#include <vector>

namespace orvalen::clipmaker {

// Frame `frame` of the loop as 0xRRGGBB pixels, rows top-down.
std::vector<std::uint32_t> DrawFrame(int frame);

}  // namespace orvalen::clipmaker
