/*
 * Holds the picture as floating-point colours and paints shapes by sampling their inside tests.
 * Each fill blends over what earlier fills left, so the order of calls decides what lies in front.
 * Rounding to whole bytes waits until packed, which keeps repeated blends from adding up rounding
 * errors.
 */
#include "assets/makers/ClipCanvas.h"

#include "assets/makers/ClipFormat.h"

#include <algorithm>
#include <cmath>

namespace orvalen::clipmaker {
namespace {

// Samples per pixel along each axis: 16 in all, so coverage moves in steps of 1/16.
constexpr int kSupersample = 4;

// The backdrop is left out by the player, so it must not occur in the picture.
const Rgb kBackdrop = Hex(0xF0F0F0);

}  // namespace

Canvas::Canvas() : m_pixels(kWidth * kHeight, kBackdrop) {}

void Canvas::fill(const Rgb& colour, const Inside& inside, double opacity)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    if (inside(x + (sx + 0.5) / kSupersample, y + (sy + 0.5) / kSupersample))
                        ++hits;
                }
            }
            if (hits == 0)
                continue;
            // With 8 of 16 samples inside at full opacity, a is 0.5 and the pixel moves halfway to
            // the new colour.
            const double a = opacity * hits / (kSupersample * kSupersample);
            Rgb& p = m_pixels[y * kWidth + x];
            p.r += (colour.r - p.r) * a;
            p.g += (colour.g - p.g) * a;
            p.b += (colour.b - p.b) * a;
        }
    }
}

std::vector<std::uint32_t> Canvas::packed() const
{
    std::vector<std::uint32_t> out;
    for (const Rgb& p : m_pixels) {
        const auto c = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        out.push_back(c(p.r) << 16 | c(p.g) << 8 | c(p.b));
    }
    return out;
}

Inside RoundedRect(double left, double top, double right, double bottom, double radius)
{
    return [=](double x, double y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        // Zero between the corner centres, so only the corners are rounded: with left 4 and radius
        // 2.5, x = 5 gives 1.5.
        const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
        const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
        return dx * dx + dy * dy <= radius * radius;
    };
}

Inside Ellipse(double cx, double cy, double rx, double ry)
{
    return [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
}

}  // namespace orvalen::clipmaker
