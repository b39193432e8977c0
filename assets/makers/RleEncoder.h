#pragma once
// The clip's frame compression, so most of each frame after the first is
// skipped with RLE escapes.

#include <cstdint>
#include <vector>

namespace orvalen::clipmaker {

// RLE8 writer working on palette indices, rows counted from the bottom.
class RleEncoder {
public:
    // Encodes `picture`, painting only what differs from `previous`
    // (everything, when there is no previous picture).
    std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& picture, const std::vector<std::uint8_t>* previous);

private:
    void emit(std::uint8_t a, std::uint8_t b);
    void moveTo(int x, int row);
    void paint(const std::uint8_t* pixels, int count);

    std::vector<std::uint8_t> m_out;
    int m_x = 0, m_y = 0;
};

}  // namespace orvalen::clipmaker
