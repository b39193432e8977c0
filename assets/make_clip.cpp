// Draws the window's looping clip and writes it as an RLE8 AVI:
// a tear-off calendar whose day flips with every frame, beside a small
// landscape over which the sun and the moon take turns in one loop.
//
//   make-clip <output.avi>
//
// The first frame is a full picture; every later one is stored as a delta
// over the one before it, so most of each frame is skipped with RLE escapes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Palette pictures, RLE rows and the AVI headers all take their dimensions from these two, but the
// positions in the Draw functions are plain numbers and do not scale with them.
constexpr int kWidth = 121;
constexpr int kHeight = 33;
// Drives the day numbers (1 to 13), the step of the sky and the frame counts in the AVI headers,
// so one change here keeps them in agreement.
constexpr int kFrames = 13;
constexpr std::uint32_t kMicrosecondsPerFrame = 100000; // 10 frames a second
// Samples per pixel along each axis: 4 x 4 gives 16, so coverage moves in steps of 1/16.
constexpr int kSupersample = 4;
constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 255 but stay fractional, so overlapping blends do not add up rounding
// errors before packed().
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Splits 0xRRGGBB: 0xD8433B becomes 216, 67, 59.
constexpr Rgb Hex(std::uint32_t value)
{
    return {double((value >> 16) & 0xFF), double((value >> 8) & 0xFF), double(value & 0xFF)};
}

// The backdrop is left out by the player, so it must not occur in the picture.
const Rgb kBackdrop = Hex(0xF0F0F0);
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

using Inside = std::function<bool(double x, double y)>;

// Shapes are painted straight over what is already there, so the order of fill() calls is the
// depth order. A pixel no shape touches keeps exactly the backdrop colour, which BuildPalette()
// relies on to recognise it.
class Canvas {
public:
    Canvas() : m_pixels(kWidth * kHeight, kBackdrop) {}

    // Paints the shape with its edge pixels blended by how much they cover.
    void fill(const Rgb& colour, const Inside& inside, double opacity = 1.0)
    {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSupersample; ++sy) {
                    for (int sx = 0; sx < kSupersample; ++sx) {
                        // Samples sit at the centres of the sub-cells, at 0.125, 0.375, 0.625 and
                        // 0.875 within the pixel, so none falls on a whole coordinate where
                        // neighbouring shapes meet.
                        if (inside(x + (sx + 0.5) / kSupersample, y + (sy + 0.5) / kSupersample))
                            ++hits;
                    }
                }
                if (hits == 0)
                    continue;
                // With 8 of 16 samples inside and full opacity, a is 0.5 and the pixel ends
                // halfway between its old colour and the new one.
                const double a = opacity * hits / (kSupersample * kSupersample);
                Rgb& p = m_pixels[y * kWidth + x];
                p.r += (colour.r - p.r) * a;
                p.g += (colour.g - p.g) * a;
                p.b += (colour.b - p.b) * a;
            }
        }
    }

    std::vector<std::uint32_t> packed() const
    {
        std::vector<std::uint32_t> out;
        for (const Rgb& p : m_pixels) {
            // std::lround returns long, so the limits are long as well; std::clamp needs all three
            // arguments of one type.
            const auto c = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
            out.push_back(c(p.r) << 16 | c(p.g) << 8 | c(p.b));
        }
        return out;
    }

private:
    std::vector<Rgb> m_pixels;
};

// The returned test outlives this call, so it captures the bounds by value. dx and dy measure how
// far the point lies beyond the rectangle shrunk by the radius, and are zero inside it. For (4, 5,
// 30, 31) with radius 2.5, the point (4.5, 5.5) gives dx = dy = 2, and 8 > 6.25 leaves it outside
// the rounded corner.
Inside RoundedRect(double left, double top, double right, double bottom, double radius)
{
    return [=](double x, double y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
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

// The value must not be negative, since every character is used as an index into kFont. For 13 at
// centre 17 with dot 2, the width is 2 * 10 + 2 = 22 and left is 6: the first digit covers x from
// 6 to 16, the gap 16 to 18, the second digit 18 to 28.
Inside Number(int value, double centreX, double top, double dot)
{
    const std::string text = std::to_string(value);
    const double gap = dot;
    const double width = text.size() * 5 * dot + (text.size() - 1) * gap;
    const double left = std::round(centreX - width / 2); // whole pixels keep the dots crisp
    return [=](double x, double y) {
        // Floor rather than a plain cast: a cast rounds towards zero and would turn -0.5 into row
        // 0, drawing the top row again above the digit.
        const int row = int(std::floor((y - top) / dot));
        if (row < 0 || row >= 7)
            return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const double glyphLeft = left + i * (5 * dot + gap);
            const int column = int(std::floor((x - glyphLeft) / dot));
            // Column 5 is the gap after a digit; it matches no glyph, so the loop runs on and the
            // point ends up outside.
            if (x >= glyphLeft && column >= 0 && column < 5)
                return kFont[text[i] - '0'][row][column] == '1';
        }
        return false;
    };
}

// Paints from back to front: shadow, edge, page, header, lifted corner, rings, number. The page is
// inset by one pixel, and what remains of the edge colour around it forms the outline.
void DrawCalendar(Canvas& canvas, int day)
{
    constexpr double left = 4, top = 5, right = 30, bottom = 31;
    canvas.fill(kPageShadow, RoundedRect(left + 1.5, top + 1.5, right + 1.5, bottom + 1.5, 2.5));
    canvas.fill(kPageEdge, RoundedRect(left, top, right, bottom, 2.5));
    canvas.fill(kPage, RoundedRect(left + 1, top + 1, right - 1, bottom - 1, 1.5));
    // Reusing the outer rectangle makes the header follow the rounded top corners. It stops at y =
    // 11.5, so pixel row 11 is half covered and blends evenly into the page.
    canvas.fill(kHeader, [=](double x, double y) {
        return RoundedRect(left, top, right, bottom, 2.5)(x, y) && y < top + 6.5;
    });
    // The sheet about to be torn off lifts its lower corner a little.
    canvas.fill(kPageShadow, [=](double x, double y) { return x + y > right + bottom - 6 && x < right - 1 && y < bottom - 1; });
    // right + bottom is 61, so this white band lies where x + y is between 54.5 and 58.5, over the
    // grey corner. The limits on x - y, -3.5 and 1.5, centre it on the diagonal through the
    // corner, where x - y is -1.
    canvas.fill(kPage, [=](double x, double y) { return x + y > right + bottom - 6.5 && x + y < right + bottom - 2.5 && x < right - 2.2 && y < bottom - 2.2 && x - y > right - bottom - 2.5 && x - y < right - bottom + 2.5; });
    for (double ringX : {11.0, 23.0})
        canvas.fill(kRing, RoundedRect(ringX - 1.2, top - 3, ringX + 1.2, top + 3.5, 1.2));
    // Within the days drawn, only 7 is a multiple of seven and gets the Sunday colour. The digits
    // are 7 * 2 = 14 pixels high, from y = 15 to 29, clear of the header and the bottom edge.
    canvas.fill(day % 7 == 0 ? kSunday : kDigit, Number(day, (left + right) / 2, 15, 2));
}

// sunHeight runs from -1 to 1 and is positive while the sun is above the centre of its path;
// DrawFrame() passes its negative on as the depth of the night.
struct Sky {
    double sunX, sunY, moonX, moonY, sunHeight, rayTurn;
};

// One full turn of the sky per loop: the sun is highest in the first frame,
// the moon about half a loop later.
Sky SkyAt(int frame)
{
    // Dividing by kFrames, not kFrames - 1, makes the step after the last frame land on frame 0,
    // so the loop has no doubled picture. Frame 0 puts the sun at (77, 10) and the moon at the
    // opposite point (77, 48), below the picture; by frame 3 the sun is near (107.8, 26.7).
    // rayTurn covers a quarter turn per loop, two ray spacings of pi / 4, so the ray directions
    // line up again at the restart.
    const double angle = kPi / 2 - 2 * kPi * frame / kFrames;
    constexpr double cx = 77, cy = 29, rx = 31, ry = 19;
    return {cx + rx * std::cos(angle), cy - ry * std::sin(angle), cx - rx * std::cos(angle), cy + ry * std::sin(angle),
        std::sin(angle), (kPi / 2) * frame / kFrames};
}

void DrawSun(Canvas& canvas, double cx, double cy, double turn)
{
    canvas.fill(kSunRay, [=](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double r = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx) - turn;
        // Eight rays, every other one longer, each narrowing to a point.
        const double phase = std::fmod(std::fmod(a, kPi / 4) + kPi / 4, kPi / 4) - kPi / 8;
        const int ray = int(std::lround((a - phase) / (kPi / 4)));
        const double length = (ray % 2 == 0) ? 9.0 : 7.2;
        // abs(phase) * r is the distance from the ray's middle line, measured along the arc. For
        // length 9 the allowed half-width falls from 1.3 at r = 4.5 to 0.2 at the tip. Rays start
        // just inside the disc of radius 4.6 painted afterwards, which hides their inner ends.
        return r > 4.5 && r < length && std::abs(phase) * r < 1.1 * (length - r) / (length - 4.5) + 0.2;
    });
    canvas.fill(kSun, Ellipse(cx, cy, 4.6, 4.6));
}

void DrawMoon(Canvas& canvas, double cx, double cy)
{
    // The crescent is cut out by the test instead of painting a second disc over the moon, so
    // whatever was drawn behind shows through the hollow. The cutting disc is shifted right and
    // up, as y grows downwards: (cx + 4, cy) is cut away and (cx - 4, cy) stays.
    canvas.fill(kMoon, [=](double x, double y) { return Ellipse(cx, cy, 4.8, 4.8)(x, y) && !Ellipse(cx + 2.6, cy - 1.6, 4.0, 4.0)(x, y); });
}

void DrawStars(Canvas& canvas, double night)
{
    if (night <= 0)
        return;
    constexpr std::array<std::array<double, 3>, 5> stars = {{{50, 6, 1.6}, {63, 14, 1.2}, {88, 4, 1.4}, {104, 11, 1.7}, {114, 19, 1.1}}};
    for (const auto& star : stars) {
        const double sx = star[0], sy = star[1];
        // Stars grow with the night and reach full size once night is 0.625. At 0.5 a star of size
        // 1.6 is drawn with s = 1.28.
        const double s = star[2] * std::min(1.0, night * 1.6);
        canvas.fill(kStar, [=](double x, double y) {
            const double dx = std::abs(x - sx), dy = std::abs(y - sy);
            return (dx < 0.45 && dy < s + 0.5) || (dy < 0.45 && dx < s + 0.5) || (dx + dy < s * 0.7);
        });
    }
}

// The ellipses are centred below the last pixel row, so only their tops appear; the far hills
// crest at y = 28 (45 - 17 and 44 - 16). It must be drawn after the sun and the moon, which sink
// behind it.
void DrawLandscape(Canvas& canvas)
{
    canvas.fill(kFarHill, [](double x, double y) {
        return Ellipse(62, 45, 28, 17)(x, y) || Ellipse(104, 44, 26, 16)(x, y);
    });
    canvas.fill(kNearHill, [](double x, double y) {
        return Ellipse(80, 46, 38, 15.5)(x, y) || Ellipse(46, 47, 16, 14)(x, y) || Ellipse(114, 45, 14, 14)(x, y);
    });
    // The trunk starts at y = 24, above the crown's lower end at 26.6, so the crown painted next
    // covers the joint.
    canvas.fill(kTrunk, RoundedRect(100.2, 24, 101.8, 30, 0.4));
    canvas.fill(kCrown, Ellipse(101, 22, 3.6, 4.6));
}

// Each frame is built from its number alone, on a fresh canvas; differences between frames are
// worked out later, on palette indices.
std::vector<std::uint32_t> DrawFrame(int frame)
{
    Canvas canvas;
    const Sky sky = SkyAt(frame);
    DrawStars(canvas, -sky.sunHeight);
    DrawSun(canvas, sky.sunX, sky.sunY, sky.rayTurn);
    DrawMoon(canvas, sky.moonX, sky.moonY);
    DrawLandscape(canvas);
    DrawCalendar(canvas, frame + 1);
    return canvas.packed();
}

// Palette: the backdrop is entry 0; the other colours are merged pairwise,
// closest first, until they fit the 255 entries left.
struct Palette {
    // index maps every colour found in the frames to its position in colours. Several frame
    // colours may share one position after merging.
    std::vector<std::uint32_t> colours;
    std::map<std::uint32_t, std::uint8_t> index;
};

// Squared and weighted by channel, with green counting most: a difference of 10 adds 200 in red,
// 400 in green and 300 in blue. No root is taken, as the results are only compared with each
// other.
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// One palette serves all frames, since the AVI carries a single colour table. Starting with one
// cluster per colour, it joins the closest pair again and again; each round compares all pairs, so
// the time climbs steeply with the number of colours.
Palette BuildPalette(const std::vector<std::vector<std::uint32_t>>& frames)
{
    // Must stay equal to kBackdrop. Otherwise untouched pixels would be counted as an ordinary
    // colour and could be merged with others instead of getting entry 0.
    const std::uint32_t backdrop = 0xF0F0F0;
    std::map<std::uint32_t, double> counts;
    for (const auto& frame : frames) {
        for (std::uint32_t pixel : frame) {
            if (pixel != backdrop)
                counts[pixel] += 1;
        }
    }
    // mean is the average of the merged colours weighted by pixel count, weight the number of
    // pixels, and members the original colours that will share the entry.
    struct Cluster {
        std::array<double, 3> mean;
        double weight;
        std::vector<std::uint32_t> members;
    };
    std::vector<Cluster> clusters;
    for (const auto& [colour, count] : counts)
        clusters.push_back({{double(colour >> 16 & 0xFF), double(colour >> 8 & 0xFF), double(colour & 0xFF)}, count, {colour}});
    while (clusters.size() > 255) {
        std::size_t bestA = 0, bestB = 1;
        double best = 1e300;
        for (std::size_t a = 0; a < clusters.size(); ++a) {
            for (std::size_t b = a + 1; b < clusters.size(); ++b) {
                const double d = Distance(clusters[a].mean, clusters[b].mean);
                if (d < best)
                    best = d, bestA = a, bestB = b;
            }
        }
        Cluster& a = clusters[bestA];
        Cluster& b = clusters[bestB];
        // Frequent colours pull harder: 100 with weight 3 and 104 with weight 1 give 101. The
        // weight is summed only afterwards, because all three channels need the old one.
        for (int c = 0; c < 3; ++c)
            a.mean[c] = (a.mean[c] * a.weight + b.mean[c] * b.weight) / (a.weight + b.weight);
        a.weight += b.weight;
        a.members.insert(a.members.end(), b.members.begin(), b.members.end());
        // Comes last because erasing moves the later clusters down, after which b would refer to
        // another one. bestB is always greater than bestA, so the merged cluster keeps its place.
        clusters.erase(clusters.begin() + long(bestB));
    }
    Palette palette;
    palette.colours.push_back(backdrop);
    palette.index[backdrop] = 0;
    for (const Cluster& cluster : clusters) {
        std::uint32_t colour = std::uint32_t(std::lround(cluster.mean[0])) << 16 | std::uint32_t(std::lround(cluster.mean[1])) << 8
            | std::uint32_t(std::lround(cluster.mean[2]));
        if (colour == backdrop)
            colour ^= 1; // a near-backdrop blend must still be drawn
        // The size before push_back is the position this colour is about to take. With at most 255
        // clusters after the backdrop it runs from 1 to 255 and fits a byte.
        for (std::uint32_t member : cluster.members)
            palette.index[member] = std::uint8_t(palette.colours.size());
        palette.colours.push_back(colour);
    }
    return palette;
}

// RLE8 writer working on palette indices, rows counted from the bottom.
class RleEncoder {
public:
    // Encodes `picture`, painting only what differs from `previous`
    // (everything, when there is no previous picture).
    std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& picture, const std::vector<std::uint8_t>* previous)
    {
        m_out.clear();
        // The position the decoder will have reached, starting at the bottom left. It restarts
        // with each picture, so one encoder can serve the whole clip.
        m_x = m_y = 0;
        for (int row = 0; row < kHeight; ++row) {
            // Pictures are stored top row first, so RLE row 0 reads image row 32.
            const int imageRow = kHeight - 1 - row;
            const auto changed = [&](int x) {
                return !previous || (*previous)[imageRow * kWidth + x] != picture[imageRow * kWidth + x];
            };
            int x = 0;
            while (x < kWidth) {
                if (!changed(x)) {
                    ++x;
                    continue;
                }
                // A gap of a few unchanged pixels costs less to repaint than to skip.
                int end = x + 1;
                // Each changed pixel found moves the limit along, so up to three unchanged pixels
                // are bridged. Changes at 10 and 14 give one stretch of five pixels; changes at 10
                // and 15 give two stretches.
                for (int probe = end; probe < kWidth && probe < end + 4; ++probe) {
                    if (changed(probe))
                        end = probe + 1;
                }
                moveTo(x, row);
                paint(&picture[imageRow * kWidth + x], end - x);
                x = end;
            }
        }
        // The end-of-bitmap escape. A picture equal to the previous one consists of these two
        // bytes alone.
        emit(0, 1);
        return m_out;
    }

private:
    void emit(std::uint8_t a, std::uint8_t b)
    {
        m_out.push_back(a);
        m_out.push_back(b);
    }

    // The target must not lie behind the current position: a delta escape holds unsigned steps and
    // can only go right and up. The scan order in encode() ensures this.
    void moveTo(int x, int row)
    {
        // Going left is possible only by ending the line, which returns x to 0. From (121, 0) to
        // (5, 3) this writes 0 0, reaching (0, 1), and then the delta 0 2 5 2.
        if (row > m_y && x < m_x) {
            emit(0, 0);
            m_x = 0;
            ++m_y;
        }
        while (x > m_x || row > m_y) {
            const int dx = std::min(x - m_x, 255), dy = std::min(row - m_y, 255);
            emit(0, 2);
            emit(std::uint8_t(dx), std::uint8_t(dy));
            m_x += dx;
            m_y += dy;
        }
    }

    // Chooses between repeated pairs and literal stretches. The pixels 5 5 5 7 8 9 become 3 5,
    // then 0 3 7 8 9 and a padding 0. The stretch must fit in the current row, as nothing here
    // starts a new line.
    void paint(const std::uint8_t* pixels, int count)
    {
        int i = 0;
        const auto runAt = [&](int at) {
            int length = 1;
            while (at + length < count && length < 255 && pixels[at + length] == pixels[at])
                ++length;
            return length;
        };
        while (i < count) {
            const int run = runAt(i);
            if (run >= 3 || count - i < 3) {
                const int length = run >= 3 ? run : 1;
                emit(std::uint8_t(length), pixels[i]);
                i += length;
                continue;
            }
            // Literals go on until a run of three begins, where a pair is shorter. The first pixel
            // always qualifies because its run was found to be below three, so the outer loop
            // keeps advancing.
            int end = i;
            while (end < count && end - i < 255 && runAt(end) < 3)
                ++end;
            const int length = end - i;
            // After a zero byte the values 0, 1 and 2 mean end of line, end of bitmap and delta,
            // so a literal stretch needs at least three pixels; shorter ones go out as runs of
            // one.
            if (length < 3) {
                for (; i < end; ++i)
                    emit(1, pixels[i]);
                continue;
            }
            emit(0, std::uint8_t(length));
            m_out.insert(m_out.end(), pixels + i, pixels + end);
            // Literal data must fill an even number of bytes; the padding is not counted in the
            // length.
            if (length % 2)
                m_out.push_back(0);
            i = end;
        }
        m_x += count;
    }

    std::vector<std::uint8_t> m_out;
    int m_x = 0, m_y = 0;
};

// Numbers are written low byte first whatever the machine's own order. m_open is a stack with the
// positions of size fields still to be filled, so chunks nest, and each open() needs its own
// close().
class RiffWriter {
public:
    void fourcc(const char* code) { m_bytes.insert(m_bytes.end(), code, code + 4); }
    void u16(std::uint32_t v) { for (int i = 0; i < 2; ++i) m_bytes.push_back(std::uint8_t(v >> (8 * i))); }
    void u32(std::uint32_t v) { for (int i = 0; i < 4; ++i) m_bytes.push_back(std::uint8_t(v >> (8 * i))); }
    void bytes(const std::vector<std::uint8_t>& data) { m_bytes.insert(m_bytes.end(), data.begin(), data.end()); }

    // Opens a chunk (or LIST/RIFF with a form type); close() fills in its size.
    void open(const char* id, const char* type = nullptr)
    {
        fourcc(id);
        m_open.push_back(m_bytes.size());
        u32(0);
        if (type)
            fourcc(type);
    }
    void close()
    {
        const std::size_t at = m_open.back();
        m_open.pop_back();
        // Leaves out the id and the size field but includes a form type. The padding byte below is
        // not counted in this chunk, yet it counts in the enclosing one: 5 bytes of data give size
        // 5 and occupy 6.
        const std::uint32_t size = std::uint32_t(m_bytes.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = std::uint8_t(size >> (8 * i));
        if (size % 2)
            m_bytes.push_back(0);
    }
    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& data() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::size_t> m_open;
};

std::vector<std::uint8_t> WriteAvi(const Palette& palette, const std::vector<std::vector<std::uint8_t>>& chunks)
{
    std::size_t largest = 0;
    for (const auto& chunk : chunks)
        largest = std::max(largest, chunk.size());

    RiffWriter avi;
    avi.open("RIFF", "AVI ");
    avi.open("LIST", "hdrl");
    avi.open("avih");
    avi.u32(kMicrosecondsPerFrame);
    // Peak bytes per second, as if every frame were the largest: ten times its size at 10 frames a
    // second.
    avi.u32(std::uint32_t(largest * 1000000 / kMicrosecondsPerFrame));
    avi.u32(0);    // padding granularity
    avi.u32(0x10); // has an index
    // Taken from the constant, not from chunks, so the caller must pass exactly kFrames chunks.
    avi.u32(kFrames);
    avi.u32(0);
    avi.u32(1); // streams
    avi.u32(std::uint32_t(largest));
    avi.u32(kWidth);
    avi.u32(kHeight);
    for (int i = 0; i < 4; ++i)
        avi.u32(0);
    avi.close();
    avi.open("LIST", "strl");
    avi.open("strh");
    avi.fourcc("vids");
    avi.fourcc("mrle");
    avi.u32(0);              // flags
    avi.u16(0), avi.u16(0);  // priority, language
    avi.u32(0);              // initial frames
    avi.u32(1);              // scale
    // Rate over scale is the frame rate, 10 / 1. The division drops any remainder, so a frame time
    // that does not divide 1000000 would disagree with the one in avih.
    avi.u32(1000000 / kMicrosecondsPerFrame); // rate
    avi.u32(0);              // start
    avi.u32(kFrames);
    avi.u32(std::uint32_t(largest));
    avi.u32(0xFFFFFFFF);     // quality: default
    avi.u32(0);              // sample size: varies
    avi.u16(0), avi.u16(0), avi.u16(kWidth), avi.u16(kHeight);
    avi.close();
    avi.open("strf");
    avi.u32(40);
    avi.u32(kWidth);
    avi.u32(kHeight); // positive: rows bottom-up, as RLE8 requires
    avi.u16(1);
    avi.u16(8);
    avi.u32(1); // BI_RLE8
    avi.u32(kWidth * kHeight);
    avi.u32(0), avi.u32(0);
    // Must match the number of entries written right below, since it tells the reader how long the
    // colour table is.
    avi.u32(std::uint32_t(palette.colours.size()));
    avi.u32(0);
    for (std::uint32_t colour : palette.colours) {
        avi.u32(colour & 0xFFFFFF); // blue, green, red, reserved in file order
    }
    avi.close();
    avi.close(); // strl
    avi.close(); // hdrl

    avi.open("LIST", "movi");
    // The position of the word "movi" just written; index offsets count from it, not from the
    // start of the file. The first frame is therefore at 4, and after a chunk of 100 bytes the
    // second is at 4 + 8 + 100 = 112.
    const std::size_t moviType = avi.size() - 4;
    std::vector<std::pair<std::size_t, std::size_t>> index;
    for (const auto& chunk : chunks) {
        index.emplace_back(avi.size() - moviType, chunk.size());
        avi.open("00dc");
        avi.bytes(chunk);
        avi.close();
    }
    avi.close(); // movi

    avi.open("idx1");
    for (std::size_t i = 0; i < index.size(); ++i) {
        avi.fourcc("00dc");
        avi.u32(i == 0 ? 0x10 : 0); // only the first frame stands on its own
        avi.u32(std::uint32_t(index[i].first));
        avi.u32(std::uint32_t(index[i].second));
    }
    avi.close();
    avi.close(); // RIFF
    return avi.data();
}

} // namespace

// Returns 2 for wrong usage, 1 when writing fails and 0 on success. All frames are drawn before
// the palette is built, because every colour must be known by then: at() below throws for a colour
// that has no entry.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-clip <output.avi>\n");
        return 2;
    }
    std::vector<std::vector<std::uint32_t>> frames;
    for (int frame = 0; frame < kFrames; ++frame)
        frames.push_back(DrawFrame(frame));

    const Palette palette = BuildPalette(frames);
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const auto& frame : frames) {
        std::vector<std::uint8_t> picture;
        for (std::uint32_t pixel : frame)
            picture.push_back(palette.index.at(pixel));
        pictures.push_back(std::move(picture));
    }
    RleEncoder encoder;
    std::vector<std::vector<std::uint8_t>> chunks;
    // Pictures are compared by palette index, so colours merged into one entry count as unchanged.
    // The first has no predecessor and is stored whole, which also lets the loop restart without
    // leftovers from the last frame.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        chunks.push_back(encoder.encode(pictures[i], i == 0 ? nullptr : &pictures[i - 1]));

    const std::vector<std::uint8_t> avi = WriteAvi(palette, chunks);
    // Binary mode keeps bytes equal to a line feed from being expanded on Windows, which would
    // break the sizes and offsets.
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(avi.data()), std::streamsize(avi.size()));
    // A file that could not be opened is noticed here too: the stream stays failed and the write
    // does nothing.
    if (!out) {
        std::fprintf(stderr, "make-clip: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("make-clip: %zu bytes, %zu colours\n", avi.size(), palette.colours.size());
    return 0;
}
