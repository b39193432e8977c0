#pragma once

#include <QFont>
#include <QString>

namespace orvalen {

// Fonts are asked for by name and pixel height; fontconfig maps
// "Courier New" to its metric twin Liberation Mono.
inline QFont PixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace orvalen
