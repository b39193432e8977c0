#include "platform/application/JpegReader.h"

#include <QBuffer>
#include <QImageReader>

namespace orvalen::platform {

void LoadJpegReader()
{
    // Told the format and not to guess, the reader loads the one plugin that
    // reads it rather than asking every plugin; it needs no picture to do so.
    QBuffer nothing;
    QImageReader reader(&nothing, "jpeg");
    reader.setAutoDetectImageFormat(false);
    (void)reader.canRead();
}

} // namespace orvalen::platform
