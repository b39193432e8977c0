/*
 * Draws one frame of the loop from its number alone, so frames can be drawn in any order. SkyAt
 * turns the number into positions for the sun and moon, and the drawing helpers paint onto one
 * canvas from back to front. Most shapes are small inside tests built from RoundedRect and Ellipse
 * or written as lambdas. All coordinates are in pixels with y growing downwards.
 */
#include "assets/makers/ClipScene.h"

#include "assets/makers/ClipCanvas.h"
#include "assets/makers/ClipFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace orvalen::clipmaker {
namespace {

constexpr double kPi = 3.14159265358979323846;

// None of these colours equals the canvas backdrop 0xF0F0F0; a new one must differ too, or its
// pixels would be taken for backdrop.
const Rgb kPage = Hex(0xFFFFFF);
const Rgb kPageEdge = Hex(0xA9B0BA);
const Rgb kPageShadow = Hex(0xC4C8CE);
const Rgb kHeader = Hex(0xD8433B);
const Rgb kRing = Hex(0x4A505C);
const Rgb kDigit = Hex(0x2E3440);
const Rgb kSunday = Hex(0xD8433B);
const Rgb kSun = Hex(0xFFC21F);
const Rgb kSunRay = Hex(0xFF9A1F);
const Rgb kMoon = Hex(0xE8CF62);
const Rgb kStar = Hex(0xF2B632);
const Rgb kFarHill = Hex(0x8CC76E);
const Rgb kNearHill = Hex(0x4E9F45);
const Rgb kTrunk = Hex(0x7A5233);
const Rgb kCrown = Hex(0x2F7D3A);

// Five by seven digits, drawn two pixels per dot so the day reads at a glance.
constexpr std::array<std::array<const char*, 7>, 10> kFont = {{
    {"01110", "10001", "10001", "10001", "10001", "10001", "01110"},
    {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
    {"01110", "10001", "00001", "00010", "00100", "01000", "11111"},
    {"11111", "00010", "00100", "00010", "00001", "10001", "01110"},
    {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},
    {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},
    {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},
    {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},
    {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},
    {"01110", "10001", "10001", "01111", "00001", "00010", "01100"},
}};

// Returns an inside test for the digits of value, centred on centreX. The value must not be
// negative, since kFont has no glyph for a minus sign.
Inside Number(int value, double centreX, double top, double dot)
{
    const std::string text = std::to_string(value);
    const double gap = dot;
    // For 13 with dot 2 the width is 2 * 10 + 2 = 22, so a centre of 17 puts the left edge at 6.
    const double width = text.size() * 5 * dot + (text.size() - 1) * gap;
    const double left = std::round(centreX - width / 2); // whole pixels keep the dots crisp
    return [=](double x, double y) {
        // floor, not a plain cast: a point just above top would otherwise truncate to row 0 and
        // thicken the digit.
        const int row = int(std::floor((y - top) / dot));
        if (row < 0 || row >= 7)
            return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const double glyphLeft = left + i * (5 * dot + gap);
            const int column = int(std::floor((x - glyphLeft) / dot));
            // A point in the gap after a glyph gets column 5, matches no glyph and falls through
            // to false.
            if (x >= glyphLeft && column >= 0 && column < 5)
                return kFont[text[i] - '0'][row][column] == '1';
        }
        return false;
    };
}

// Paints the sheet from back to front: shadow, edge, page, header, corner, rings and finally the
// day.
void DrawCalendar(Canvas& canvas, int day)
{
    constexpr double left = 4, top = 5, right = 30, bottom = 31;
    canvas.fill(kPageShadow, RoundedRect(left + 1.5, top + 1.5, right + 1.5, bottom + 1.5, 2.5));
    canvas.fill(kPageEdge, RoundedRect(left, top, right, bottom, 2.5));
    // Inset by one pixel on every side, which leaves the edge colour showing as a thin border.
    canvas.fill(kPage, RoundedRect(left + 1, top + 1, right - 1, bottom - 1, 1.5));
    // Cutting the outer rounded outline at y = 11.5 gives the header the page's round upper
    // corners and a straight lower edge.
    canvas.fill(kHeader, [=](double x, double y) {
        return RoundedRect(left, top, right, bottom, 2.5)(x, y) && y < top + 6.5;
    });
    // The sheet about to be torn off lifts its lower corner a little.
    canvas.fill(kPageShadow, [=](double x, double y) { return x + y > right + bottom - 6 && x < right - 1 && y < bottom - 1; });
    // A short diagonal strip near the corner: x + y between 54.5 and 58.5, and x - y between -3.5
    // and 1.5.
    canvas.fill(kPage, [=](double x, double y) { return x + y > right + bottom - 6.5 && x + y < right + bottom - 2.5 && x < right - 2.2 && y < bottom - 2.2 && x - y > right - bottom - 2.5 && x - y < right - bottom + 2.5; });
    for (double ringX : {11.0, 23.0})
        canvas.fill(kRing, RoundedRect(ringX - 1.2, top - 3, ringX + 1.2, top + 3.5, 1.2));
    // Days that divide by seven take the Sunday colour, which within this loop is day 7 alone.
    canvas.fill(day % 7 == 0 ? kSunday : kDigit, Number(day, (left + right) / 2, 15, 2));
}

struct Sky {
    double sunX, sunY, moonX, moonY, sunHeight, rayTurn;
};

// One full turn of the sky per loop: the sun is highest in the first frame,
// the moon about half a loop later.
Sky SkyAt(int frame)
{
    // Frame 0 gives a quarter turn, so the sun starts at its top, (77, 10), and the moon opposite
    // at (77, 48), below the canvas. Dividing by kFrames means the frame after the last would
    // equal frame 0, so the loop closes without a repeated frame.
    const double angle = kPi / 2 - 2 * kPi * frame / kFrames;
    constexpr double cx = 77, cy = 29, rx = 31, ry = 19;
    // The rays gain a quarter turn over the loop, two of their 45-degree spacings, so their
    // directions line up again at the restart.
    return {cx + rx * std::cos(angle), cy - ry * std::sin(angle), cx - rx * std::cos(angle), cy + ry * std::sin(angle),
        std::sin(angle), (kPi / 2) * frame / kFrames};
}

void DrawSun(Canvas& canvas, double cx, double cy, double turn)
{
    canvas.fill(kSunRay, [=](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double r = std::hypot(dx, dy);
        // This angle can be negative and fmod keeps the sign, so the phase adds an eighth of a
        // turn and takes fmod again before centring on zero.
        const double a = std::atan2(dy, dx) - turn;
        // Eight rays, every other one longer, each narrowing to a point.
        const double phase = std::fmod(std::fmod(a, kPi / 4) + kPi / 4, kPi / 4) - kPi / 8;
        const int ray = int(std::lround((a - phase) / (kPi / 4)));
        const double length = (ray % 2 == 0) ? 9.0 : 7.2;
        // abs(phase) * r is roughly the sideways distance from the ray's axis. The allowed
        // half-width shrinks from 1.3 at r = 4.5 to 0.2 at the tip, enough for the samples to
        // catch it.
        return r > 4.5 && r < length && std::abs(phase) * r < 1.1 * (length - r) / (length - 4.5) + 0.2;
    });
    // The disc's radius of 4.6 slightly overlaps the rays' start at 4.5, so no gap shows between
    // them.
    canvas.fill(kSun, Ellipse(cx, cy, 4.6, 4.6));
}

void DrawMoon(Canvas& canvas, double cx, double cy)
{
    // A crescent is one disc minus a smaller one shifted right and up. The cut-out part is not
    // painted, so whatever lies behind shows through.
    canvas.fill(kMoon, [=](double x, double y) { return Ellipse(cx, cy, 4.8, 4.8)(x, y) && !Ellipse(cx + 2.6, cy - 1.6, 4.0, 4.0)(x, y); });
}

// night is the negated sun height; stars appear in frames 4 to 9, while the sun is below its
// midline.
void DrawStars(Canvas& canvas, double night)
{
    if (night <= 0)
        return;
    constexpr std::array<std::array<double, 3>, 5> stars = {{{50, 6, 1.6}, {63, 14, 1.2}, {88, 4, 1.4}, {104, 11, 1.7}, {114, 19, 1.1}}};
    for (const auto& star : stars) {
        const double sx = star[0], sy = star[1];
        // Stars grow with the dark and reach full size at night 0.625; in frame 4, night is about
        // 0.35 and they have some 57 percent of it.
        const double s = star[2] * std::min(1.0, night * 1.6);
        canvas.fill(kStar, [=](double x, double y) {
            const double dx = std::abs(x - sx), dy = std::abs(y - sy);
            // Two thin crossing bars make the points, and a small diamond fills the middle.
            return (dx < 0.45 && dy < s + 0.5) || (dy < 0.45 && dx < s + 0.5) || (dx + dy < s * 0.7);
        });
    }
}

// The hill ellipses are centred below the canvas, so at most their upper caps show.
void DrawLandscape(Canvas& canvas)
{
    canvas.fill(kFarHill, [](double x, double y) {
        return Ellipse(62, 45, 28, 17)(x, y) || Ellipse(104, 44, 26, 16)(x, y);
    });
    canvas.fill(kNearHill, [](double x, double y) {
        return Ellipse(80, 46, 38, 15.5)(x, y) || Ellipse(46, 47, 16, 14)(x, y) || Ellipse(114, 45, 14, 14)(x, y);
    });
    canvas.fill(kTrunk, RoundedRect(100.2, 24, 101.8, 30, 0.4));
    // Painted after the trunk, whose top at y = 24 disappears behind the crown reaching down to
    // 26.6.
    canvas.fill(kCrown, Ellipse(101, 22, 3.6, 4.6));
}

}  // namespace

std::vector<std::uint32_t> DrawFrame(int frame)
{
    Canvas canvas;
    const Sky sky = SkyAt(frame);
    // Sky before landscape, so the hills and tree cover the sun and moon when they are low.
    DrawStars(canvas, -sky.sunHeight);
    DrawSun(canvas, sky.sunX, sky.sunY, sky.rayTurn);
    DrawMoon(canvas, sky.moonX, sky.moonY);
    DrawLandscape(canvas);
    // Frames count from 0 but days from 1, so the loop shows days 1 to 13.
    DrawCalendar(canvas, frame + 1);
    return canvas.packed();
}

}  // namespace orvalen::clipmaker
