// Draws the window's looping clip and writes it as an RLE8 AVI:
// a tear-off calendar whose day flips with every frame, beside a small
// landscape over which the sun and the moon take turns in one loop.
//
//   make-clip <output.avi>
//
// The first frame is a full picture; every later one is stored as a delta
// over the one before it, so most of each frame is skipped with RLE escapes.

#include "assets/makers/AviWriter.h"
#include "assets/makers/ClipFormat.h"
#include "assets/makers/ClipPalette.h"
#include "assets/makers/ClipScene.h"
#include "assets/makers/RleEncoder.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

using namespace orvalen::clipmaker;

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
    for (std::size_t i = 0; i < pictures.size(); ++i)
        chunks.push_back(encoder.encode(pictures[i], i == 0 ? nullptr : &pictures[i - 1]));

    const std::vector<std::uint8_t> avi = WriteAvi(palette, chunks);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(avi.data()), std::streamsize(avi.size()));
    if (!out) {
        std::fprintf(stderr, "make-clip: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("make-clip: %zu bytes, %zu colours\n", avi.size(), palette.colours.size());
    return 0;
}
