#pragma once
// The program icon at any size. The two small sizes are drawn pixel by pixel
// with colours of the 16-colour VGA palette only, so the 4-bit and 8-bit .ico
// images are exact copies of the 24-bit ones and the icon stays sharp at
// 16 x 16.

#include <QImage>

namespace orvalen::imagemaker {

// A size x size ARGB32 picture of a calendar page with the answer marked.
QImage DrawIcon(int size);

}  // namespace orvalen::imagemaker
