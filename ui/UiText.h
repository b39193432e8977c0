#pragma once
// The texts library keeps UTF-8 string views; widgets want QString.

#include <QFont>
#include <QString>

#include <string_view>

namespace orvalen {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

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
