#pragma once
// The colour the windows pick things out in, named here so that the window
// and its controls agree on it.

#include <QColor>

namespace orvalen::platform {

// The dark cyan of the 16-colour palette the windows are drawn in: the
// maker's name and the filled part of the pie gauge.
inline constexpr QRgb kAccentColour = qRgb(0, 128, 128);

} // namespace orvalen::platform
