#pragma once

namespace orvalen::platform {

// Loads Qt's JPEG reader (its image-format plugin, and libjpeg with it) now,
// instead of at the first JPEG read. Call it at a quiet moment, e.g. once the
// first window is on screen, so that the first window holding a JPEG picture
// does not wait for it. No other image plugin is loaded.
void LoadJpegReader();

} // namespace orvalen::platform
