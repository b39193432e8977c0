#pragma once
// The texts library keeps UTF-8 string views; widgets want QString.

#include "texts/LanguageTexts.h"

#include <QFont>
#include <QLocale>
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

// The language a window's texts are in, as Qt names it; screen readers learn
// it from the window's fields and can speak them with a voice of their own.
inline QLocale LocaleOf(Language language)
{
    return language == Language::Bulgarian ? QLocale(QLocale::Bulgarian, QLocale::Bulgaria)
                                           : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace orvalen
