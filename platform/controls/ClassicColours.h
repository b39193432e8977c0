#pragma once
// Colours of the 16-colour palette the windows are drawn in, named here so
// that the window and its controls agree on them.

#include <QColor>

namespace orvalen::platform {

// Dark cyan: the maker's name and the filled part of the pie gauge.
inline constexpr QRgb kTeal = qRgb(0, 128, 128);

} // namespace orvalen::platform
