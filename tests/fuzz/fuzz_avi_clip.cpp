// The clip is read from whatever "cool.avi" lies in the working directory, so
// the reader must turn any byte sequence into either a clip or AviOpenError.
// Any other exception escapes and libFuzzer reports it as a crash.

#include "aviclip/AviClip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using orvalen::aviclip::AviClip;
using orvalen::aviclip::AviOpenError;
using orvalen::aviclip::DecodeAviClip;

namespace {

// What the animation control relies on when it paints a decoded clip.
void CheckClip(const AviClip& clip)
{
    if (clip.width <= 0 || clip.height <= 0 || clip.frames.empty() || clip.microsecondsPerFrame == 0)
        std::abort();
    const auto pixelCount = static_cast<std::size_t>(clip.width) * static_cast<std::size_t>(clip.height);
    for (const auto& frame : clip.frames) {
        if (frame.pixels.size() != pixelCount)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        CheckClip(DecodeAviClip(std::span<const std::uint8_t>(data, size)));
    } catch (const AviOpenError&) {
    }
    return 0;
}
