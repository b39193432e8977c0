#pragma once

namespace orvalen::platform {

// Loads Qt's image-format plugins (and the libraries they bring, such as
// libjpeg) now, instead of at the first picture read without a known
// format. Call it at a quiet moment, e.g. once the first window is on
// screen, so that the first window holding a picture does not wait for them.
void LoadImageFormatPlugins();

} // namespace orvalen::platform
