/*
 * Decodes an AVI held in memory into fully composed 32-bit frames and a frame duration.
 * DecodeAviClip walks the RIFF tree: the header list must supply the timing and a video format,
 * and these set up a FrameBuilder that goes through the movi chunks in file order. The file's
 * bytes are parsed through bounds-checked Bytes views, and broken input ends in Fail(), which
 * throws instead of returning a partial clip. ReadAviClip only loads a file within a size limit
 * and passes it on.
 */
#include "aviclip/AviClip.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string_view>

namespace orvalen::aviclip {
namespace {

// Limits that keep a hostile header from exhausting memory: the clip is a
// small decoration, so anything near these is not a clip we want to play.
constexpr std::uint32_t kMaxDimension = 4096;
// Counts the finished frames at four bytes a pixel plus the overhead: a 320 x 240 frame costs
// 307264 bytes, so 218 of them fit.
constexpr std::uint64_t kMaxDecodedBytes = 64ull * 1024 * 1024;
constexpr std::uint64_t kFrameOverheadBytes = 64; // vector header and allocation slack
// Takes effect before the byte limit only for pictures under 1008 pixels, whose frames cost less
// than 4096 bytes each.
constexpr std::size_t kMaxFrames = 16384;
constexpr std::uint64_t kMaxFileBytes = 32ull * 1024 * 1024;

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

[[noreturn]] void Fail() { throw AviOpenError(); }

// A bounds-checked view; every read goes byte by byte, so nothing depends on
// alignment or on the host's byte order.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(std::span<const std::uint8_t> data) : m_data(data) {}

    std::size_t size() const { return m_data.size(); }

    std::uint8_t u8(std::size_t at) const
    {
        if (at >= m_data.size())
            Fail();
        return m_data[at];
    }
    std::uint16_t u16(std::size_t at) const
    {
        need(at, 2);
        return static_cast<std::uint16_t>(m_data[at] | (m_data[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const
    {
        need(at, 4);
        return static_cast<std::uint32_t>(m_data[at]) | (static_cast<std::uint32_t>(m_data[at + 1]) << 8)
            | (static_cast<std::uint32_t>(m_data[at + 2]) << 16) | (static_cast<std::uint32_t>(m_data[at + 3]) << 24);
    }
    // Throws when fewer than four bytes are left, so callers that want a plain "no" must check the
    // size first. `code` must hold at least four characters.
    bool fourcc(std::size_t at, std::string_view code) const
    {
        need(at, 4);
        for (std::size_t i = 0; i < 4; ++i) {
            if (m_data[at + i] != static_cast<std::uint8_t>(code[i]))
                return false;
        }
        return true;
    }
    Bytes sub(std::size_t at, std::size_t count) const
    {
        need(at, count);
        return Bytes(m_data.subspan(at, count));
    }

private:
    void need(std::size_t at, std::size_t count) const
    {
        // Subtracting instead of adding keeps a huge count from wrapping round: with 10 bytes,
        // offset 8 and count 0xFFFFFFFF, the test compares the count with 2 and fails.
        if (at > m_data.size() || count > m_data.size() - at)
            Fail();
    }

    // Not owned: the file's bytes must outlive this view and those cut from it.
    std::span<const std::uint8_t> m_data;
};

struct Chunk {
    std::size_t idOffset; // offset of the fourcc inside the enclosing span
    // The data after the eight bytes of id and size, without any pad byte.
    Bytes body;
};

// Calls `visit` for each RIFF chunk of a span, one at a time: a file of many
// tiny chunks must not cost a list of them. A chunk reaching past its parent
// is a broken file; only the pad byte after an odd-sized last chunk may be
// missing.
template <typename Visit>
void ForEachChunk(const Bytes& span, Visit visit)
{
    std::size_t at = 0;
    while (at < span.size()) {
        // One to seven stray bytes after the last chunk cannot hold an id and a size, so this read
        // fails on them.
        const std::uint32_t size = span.u32(at + 4);
        const std::size_t bodyAt = at + 8;
        visit(Chunk{at, span.sub(bodyAt, size)});
        const std::size_t padded = static_cast<std::size_t>(size) + (size & 1u);
        // The cap allows for the missing last pad: a 5-byte body at offset 8 of a 13-byte span
        // would step to 14, but stops at 13 and ends the loop.
        at = bodyAt + std::min(padded, span.size() - bodyAt);
    }
}

// A LIST too short to hold its type counts as no match rather than an error. Callers rely on the
// four bytes checked here when they cut the type off with sub(4, size - 4).
bool IsList(const Bytes& span, const Chunk& chunk, std::string_view type)
{
    return span.fourcc(chunk.idOffset, "LIST") && chunk.body.size() >= 4 && chunk.body.fourcc(0, type);
}

struct VideoFormat {
    int streamIndex = -1;
    std::uint32_t scale = 0;
    std::uint32_t rate = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::array<std::uint32_t, 256> palette{}; // unlisted entries stay opaque black
};

// The optionals tell "not found yet" from a value that was read; a frame time of zero is present
// and has its own meaning in FrameDuration.
struct Headers {
    std::optional<std::uint32_t> microsecondsPerFrame;
    std::optional<VideoFormat> video;
};

// Fills in the picture layout from a stream's format chunk and accepts only what FrameBuilder can
// decode: 8-bit plain or RLE8, and plain 24-bit or 32-bit.
void ReadBitmapInfo(const Bytes& strf, VideoFormat& format)
{
    const std::uint32_t headerSize = strf.u32(0);
    if (headerSize < 40 || headerSize > strf.size())
        Fail();
    const std::uint32_t width = strf.u32(4);
    const std::uint32_t heightField = strf.u32(8);
    format.bitCount = strf.u16(14);
    format.compression = strf.u32(16);
    const std::uint32_t colorsUsed = strf.u32(32);

    // Width is a signed field: anything with the top bit set is negative.
    if (width == 0 || width > kMaxDimension)
        Fail();
    format.topDown = (heightField & 0x80000000u) != 0;
    // Negates in unsigned arithmetic: 0xFFFFFF10, which is -240, becomes 240. The most negative
    // value maps to itself and is then refused by the limit below.
    const std::uint32_t height = format.topDown ? (~heightField + 1u) : heightField;
    if (height == 0 || height > kMaxDimension)
        Fail();
    format.width = width;
    format.height = height;

    const bool paletted = format.bitCount == 8 && (format.compression == kBiRgb || format.compression == kBiRle8);
    const bool trueColour = (format.bitCount == 24 || format.bitCount == 32) && format.compression == kBiRgb;
    if (!paletted && !trueColour)
        Fail();
    // Run-length data always builds the picture from the bottom row up.
    if (format.compression == kBiRle8 && format.topDown)
        Fail();

    if (paletted) {
        // Zero stands for the full table, which after a 40-byte header needs a chunk of at least
        // 1064 bytes.
        const std::uint32_t count = colorsUsed == 0 ? 256 : colorsUsed;
        if (count > 256 || static_cast<std::uint64_t>(headerSize) + 4ull * count > strf.size())
            Fail();
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = headerSize + 4 * static_cast<std::size_t>(i);
            // Entries are stored as blue, green, red and an unused byte, and become 0xAARRGGBB
            // with full alpha.
            format.palette[i] = 0xFF000000u | (static_cast<std::uint32_t>(strf.u8(at + 2)) << 16)
                | (static_cast<std::uint32_t>(strf.u8(at + 1)) << 8) | strf.u8(at);
        }
    }
}

// Collects the first strh and strf of the stream before judging them, so their order does not
// matter. A stream without strh is an error even if it would have been skipped.
void ReadStreamList(const Bytes& strl, int streamIndex, Headers& headers)
{
    const Bytes list = strl.sub(4, strl.size() - 4);
    std::optional<Bytes> strh;
    std::optional<Bytes> strf;
    ForEachChunk(list, [&](const Chunk& chunk) {
        if (list.fourcc(chunk.idOffset, "strh") && !strh)
            strh = chunk.body;
        else if (list.fourcc(chunk.idOffset, "strf") && !strf)
            strf = chunk.body;
    });
    if (!strh)
        Fail();
    // Only the first video stream is played; sound and later streams are skipped.
    if (!strh->fourcc(0, "vids") || headers.video)
        return;
    if (!strf)
        Fail();
    VideoFormat format;
    format.streamIndex = streamIndex;
    format.scale = strh->u32(20);
    format.rate = strh->u32(24);
    ReadBitmapInfo(*strf, format);
    headers.video = format;
}

Headers ReadHeaderList(const Bytes& hdrl)
{
    Headers headers;
    const Bytes list = hdrl.sub(4, hdrl.size() - 4);
    int streamIndex = 0;
    ForEachChunk(list, [&](const Chunk& chunk) {
        if (list.fourcc(chunk.idOffset, "avih") && !headers.microsecondsPerFrame) {
            if (chunk.body.size() < 56)
                Fail();
            headers.microsecondsPerFrame = chunk.body.u32(0);
        } else if (IsList(list, chunk, "strl")) {
            ReadStreamList(chunk.body, streamIndex, headers);
            // Skipped streams are counted too, because chunk ids in movi use the position among
            // all streams: with sound first and video second, the video has index 1.
            ++streamIndex;
        }
    });
    if (!headers.microsecondsPerFrame || !headers.video)
        Fail();
    return headers;
}

// The main header's frame time wins; only when it is zero is the time worked out from the stream's
// scale and rate.
std::uint32_t FrameDuration(const Headers& headers)
{
    if (*headers.microsecondsPerFrame != 0)
        return *headers.microsecondsPerFrame;
    const VideoFormat& video = *headers.video;
    if (video.rate == 0 || video.scale == 0)
        Fail();
    // Scale 1001 and rate 30000 give 33366 microseconds, rounded down. The product needs 64 bits
    // once the scale passes 4294.
    const std::uint64_t micros = static_cast<std::uint64_t>(video.scale) * 1000000ull / video.rate;
    // The result is zero when the rate is more than a million times the scale.
    if (micros == 0 || micros > 0xFFFFFFFFull)
        Fail();
    return static_cast<std::uint32_t>(micros);
}

// Builds fully composed frames out of the movi chunks. Paletted pictures are
// kept as indices so that run-length deltas and palette changes compose the
// way a palette display would show them.
class FrameBuilder {
public:
    FrameBuilder(const VideoFormat& format, AviClip& clip)
        : m_format(format)
        , m_clip(clip)
        , m_pixelCount(static_cast<std::size_t>(format.width) * format.height)
    {
        // Only the buffer matching the bit count is filled. It holds the picture from frame to
        // frame, so pixels that a first run-length frame skips show palette entry 0.
        if (format.bitCount == 8)
            m_indices.assign(m_pixelCount, 0);
        else
            m_pixels.assign(m_pixelCount, 0xFF000000u);
    }

    // Handles chunks strictly in file order, since frames build on earlier ones and on palette
    // changes. Depth is 0 for movi itself and 1 inside a "rec " group; chunks of other streams or
    // kinds are passed over.
    void readMovi(const Bytes& span, int depth)
    {
        ForEachChunk(span, [&](const Chunk& chunk) {
            if (IsList(span, chunk, "rec ")) {
                // Interleave groups do not nest in a well-formed file.
                if (depth > 0)
                    Fail();
                readMovi(chunk.body.sub(4, chunk.body.size() - 4), depth + 1);
                return;
            }
            if (!belongsToVideo(span, chunk.idOffset))
                return;
            const std::uint8_t kind0 = span.u8(chunk.idOffset + 2);
            const std::uint8_t kind1 = span.u8(chunk.idOffset + 3);
            if (kind0 == 'd' && (kind1 == 'b' || kind1 == 'c'))
                addFrame(chunk.body);
            else if (kind0 == 'p' && kind1 == 'c')
                changePalette(chunk.body);
        });
    }

private:
    // Chunk ids start with the stream number in two decimal digits.
    bool belongsToVideo(const Bytes& span, std::size_t idOffset) const
    {
        // Index 7 matches "07" and index 12 matches "12". Beyond 99 nothing matches, so the clip
        // ends up without frames and is refused.
        const int index = m_format.streamIndex;
        return index <= 99 && span.u8(idOffset) == '0' + index / 10 && span.u8(idOffset + 1) == '0' + index % 10;
    }

    void addFrame(const Bytes& data)
    {
        if (m_clip.frames.size() >= kMaxFrames)
            Fail();
        // Charged before decoding, and for repeated pictures too, as each frame stores its own
        // pixels. The total never exceeds the limit, so the subtraction below cannot wrap.
        const std::uint64_t cost = m_pixelCount * 4ull + kFrameOverheadBytes;
        if (cost > kMaxDecodedBytes - m_decodedBytes)
            Fail();
        m_decodedBytes += cost;

        // An empty chunk repeats the previous picture (a dropped frame).
        if (data.size() != 0) {
            if (m_format.compression == kBiRle8)
                decodeRle8(data);
            else
                decodeUncompressed(data);
        }
        AviFrame frame;
        if (m_format.bitCount == 8) {
            frame.pixels.resize(m_pixelCount);
            // Colours are looked up now, with the palette in force at this frame, so later palette
            // changes leave finished frames alone.
            for (std::size_t i = 0; i < m_pixelCount; ++i)
                frame.pixels[i] = m_format.palette[m_indices[i]];
        } else {
            // Copied, not moved: an empty chunk after this one needs the working picture again.
            frame.pixels = m_pixels;
        }
        m_clip.frames.push_back(std::move(frame));
    }

    std::size_t rowStart(std::uint32_t storedRow) const
    {
        // Stored row 0 is the bottom one unless the picture is top-down: with 320 x 240 it starts
        // at pixel 239 * 320 = 76480.
        const std::uint32_t row = m_format.topDown ? storedRow : m_format.height - 1 - storedRow;
        return static_cast<std::size_t>(row) * m_format.width;
    }

    void decodeUncompressed(const Bytes& data)
    {
        // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and a stride of 16.
        const std::uint64_t stride = (static_cast<std::uint64_t>(m_format.width) * m_format.bitCount + 31) / 32 * 4;
        if (stride * m_format.height > data.size())
            Fail();
        const std::size_t bytesPerPixel = m_format.bitCount / 8;
        for (std::uint32_t y = 0; y < m_format.height; ++y) {
            const std::size_t source = static_cast<std::size_t>(stride * y);
            const std::size_t target = rowStart(y);
            for (std::uint32_t x = 0; x < m_format.width; ++x) {
                const std::size_t at = source + bytesPerPixel * x;
                if (m_format.bitCount == 8) {
                    m_indices[target + x] = data.u8(at);
                } else {
                    m_pixels[target + x] = 0xFF000000u | (static_cast<std::uint32_t>(data.u8(at + 2)) << 16)
                        | (static_cast<std::uint32_t>(data.u8(at + 1)) << 8) | data.u8(at);
                }
            }
        }
    }

    // Run-length data paints on top of the previous frame: pixels it skips
    // with a delta or leaves at the end of a line keep their old value.
    void decodeRle8(const Bytes& data)
    {
        std::uint32_t x = 0;
        std::uint32_t y = 0; // counted from the bottom row
        std::size_t at = 0;
        // Checks that `count` pixels fit in the rest of the row and returns where they start. The
        // moves below keep x at or under the width, so the subtraction cannot wrap.
        const auto paint = [&](std::uint32_t count) {
            if (y >= m_format.height || count > m_format.width - x)
                Fail();
            return rowStart(y) + x;
        };
        // Data that simply stops without an end-of-picture code is accepted, but a lone last byte
        // makes the second read fail.
        while (at < data.size()) {
            const std::uint8_t count = data.u8(at);
            const std::uint8_t value = data.u8(at + 1);
            at += 2;
            if (count != 0) {
                const std::size_t target = paint(count);
                std::fill_n(m_indices.begin() + static_cast<std::ptrdiff_t>(target), count, value);
                x += count;
            } else if (value == 0) {
                x = 0;
                // y may reach the height, since the top row can have an end of line as well;
                // painting there still fails in paint().
                if (++y > m_format.height)
                    Fail();
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                // The two bytes after the escape move right and up without touching the pixels in
                // between. Landing exactly on the right or top edge is allowed.
                x += data.u8(at);
                y += data.u8(at + 1);
                at += 2;
                if (x > m_format.width || y > m_format.height)
                    Fail();
            } else {
                const std::size_t target = paint(value);
                const Bytes literal = data.sub(at, value);
                for (std::uint32_t i = 0; i < value; ++i)
                    m_indices[target + i] = literal.u8(i);
                x += value;
                // Literals are padded to an even length: 5 pixels take 6 bytes. A missing pad at
                // the very end only ends the loop.
                at += value + (value & 1u);
            }
        }
    }

    // A palette change reaches only the frames after it.
    void changePalette(const Bytes& data)
    {
        if (m_format.bitCount != 8)
            return;
        std::size_t at = 0;
        while (at < data.size()) {
            const std::uint32_t first = data.u8(at);
            // Zero means all 256 entries, which passes the next check only when `first` is 0.
            const std::uint32_t count = data.u8(at + 1) == 0 ? 256 : data.u8(at + 1);
            if (first + count > 256)
                Fail();
            // Skips the first index, the count and two further bytes. The entries are red, green,
            // blue and an unused byte, the reverse of the colour order in the bitmap header.
            const Bytes entries = data.sub(at + 4, 4 * static_cast<std::size_t>(count));
            for (std::uint32_t i = 0; i < count; ++i) {
                m_format.palette[first + i] = 0xFF000000u | (static_cast<std::uint32_t>(entries.u8(4 * i)) << 16)
                    | (static_cast<std::uint32_t>(entries.u8(4 * i + 1)) << 8) | entries.u8(4 * i + 2);
            }
            at += 4 + 4 * static_cast<std::size_t>(count);
        }
    }

    // An own copy, because palette changes are written into it while the headers stay as read.
    VideoFormat m_format;
    // Frames are appended here, so the clip must outlive the builder.
    AviClip& m_clip;
    std::size_t m_pixelCount;
    std::vector<std::uint8_t> m_indices;
    std::vector<std::uint32_t> m_pixels;
    std::uint64_t m_decodedBytes = 0;
};

} // namespace

AviClip DecodeAviClip(std::span<const std::uint8_t> bytes)
{
    const Bytes file(bytes);
    if (file.size() < 12 || !file.fourcc(0, "RIFF") || !file.fourcc(8, "AVI "))
        Fail();
    // This size counts from the form type at offset 8, hence the 4 taken off below. Bytes after
    // the RIFF chunk are ignored.
    const std::uint32_t riffSize = file.u32(4);
    if (riffSize < 4)
        Fail();
    // A RIFF size past the end of the file means the file was cut short.
    const Bytes riff = file.sub(12, riffSize - 4);

    std::optional<Headers> headers;
    std::optional<Bytes> movi;
    // movi is only remembered here and decoded after the walk, so it may come before the headers.
    // The first list of each type is used.
    ForEachChunk(riff, [&](const Chunk& chunk) {
        if (IsList(riff, chunk, "hdrl") && !headers)
            headers = ReadHeaderList(chunk.body);
        else if (IsList(riff, chunk, "movi") && !movi)
            movi = chunk.body.sub(4, chunk.body.size() - 4);
    });
    if (!headers || !movi)
        Fail();

    AviClip clip;
    const VideoFormat& video = *headers->video;
    clip.width = static_cast<int>(video.width);
    clip.height = static_cast<int>(video.height);
    clip.microsecondsPerFrame = FrameDuration(*headers);
    // Checked before FrameBuilder allocates its working picture: 4096 x 4096 passes the size
    // limits but exceeds the budget by the 64 overhead bytes.
    if (static_cast<std::uint64_t>(video.width) * video.height * 4 + kFrameOverheadBytes > kMaxDecodedBytes)
        Fail();
    FrameBuilder builder(video, clip);
    builder.readMovi(*movi, 0);
    if (clip.frames.empty())
        Fail();
    return clip;
}

// Reads in blocks and checks the limit before each append, so the buffer never holds more than 32
// MiB. An empty file gets through the loop and is refused by DecodeAviClip.
AviClip ReadAviClip(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail();
    std::vector<std::uint8_t> bytes;
    std::array<char, 65536> block{};
    while (in) {
        in.read(block.data(), block.size());
        // The last read usually comes up short and ends the loop, but its bytes still count.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > kMaxFileBytes)
            Fail();
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    }
    // Reaching the end sets only the eof and fail flags; bad means a real read error.
    if (in.bad())
        Fail();
    // The views point into `bytes` only during this call; the returned clip has its own pixels.
    return DecodeAviClip(bytes);
}

} // namespace orvalen::aviclip
