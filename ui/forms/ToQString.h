#pragma once
// The texts library keeps UTF-8 string views; widgets want QString.

#include <QString>

#include <string_view>

namespace orvalen {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace orvalen
