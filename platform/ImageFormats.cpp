#include "ImageFormats.h"

#include <QImageReader>

namespace orvalen::platform {

void LoadImageFormatPlugins()
{
    // Listing the formats asks every plugin what it reads, which loads it.
    (void)QImageReader::supportedImageFormats();
}

} // namespace orvalen::platform
