/*
 * Builds the whole AVI in memory: header lists first, then the frame data, then the index. Chunks
 * nest, so each open is matched by a close before its enclosing list is closed. The frame loop
 * notes where each frame starts and how long it is, and the index at the end is written from those
 * notes.
 */
#include "assets/makers/AviWriter.h"

#include "assets/makers/ClipFormat.h"
#include "assets/makers/RiffWriter.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace orvalen::clipmaker {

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
    // Peak bytes per second: a largest frame of 600 bytes at 100000 microseconds per frame gives
    // 6000.
    avi.u32(std::uint32_t(largest * 1000000 / kMicrosecondsPerFrame));
    avi.u32(0);    // padding granularity
    avi.u32(0x10); // has an index
    // The count comes from kFrames, not from chunks.size(), so the caller must pass exactly that
    // many frames.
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
    avi.u32(std::uint32_t(palette.colours.size()));
    avi.u32(0);
    for (std::uint32_t colour : palette.colours) {
        avi.u32(colour & 0xFFFFFF); // blue, green, red, reserved in file order
    }
    avi.close();
    avi.close(); // strl
    avi.close(); // hdrl

    avi.open("LIST", "movi");
    // Index offsets count from the four-byte "movi" type rather than from the file's start, so the
    // first frame's offset is 4.
    const std::size_t moviType = avi.size() - 4;
    std::vector<std::pair<std::size_t, std::size_t>> index;
    for (const auto& chunk : chunks) {
        // Taken before open, so the offset points at the frame's chunk header, while the size
        // covers the encoded bytes alone.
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

}  // namespace orvalen::clipmaker
