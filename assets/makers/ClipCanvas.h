#pragma once
// The clip's true-colour canvas. Shapes are tests of whether a point lies
// inside them, so any outline can be filled with smoothly blended edges.

#include <cstdint>
#include <functional>
#include <vector>

namespace orvalen::clipmaker {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(std::uint32_t value)
{
    return {double((value >> 16) & 0xFF), double((value >> 8) & 0xFF), double(value & 0xFF)};
}

using Inside = std::function<bool(double x, double y)>;

class Canvas {
public:
    Canvas();

    // Paints the shape with its edge pixels blended by how much they cover.
    void fill(const Rgb& colour, const Inside& inside, double opacity = 1.0);

    // The pixels as 0xRRGGBB, rows top-down.
    std::vector<std::uint32_t> packed() const;

private:
    std::vector<Rgb> m_pixels;
};

Inside RoundedRect(double left, double top, double right, double bottom, double radius);
Inside Ellipse(double cx, double cy, double rx, double ry);

}  // namespace orvalen::clipmaker
