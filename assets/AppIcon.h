#pragma once

#include <QIcon>
#include <QPixmap>

namespace orvalen {

// The program icon in the sizes windows carry; windows set it as their icon.
// On Windows it is empty: windows there take the icon of the program file.
// Made on the first call, shared afterwards until the application ends.
QIcon AppIcon();

// The maker's logo shown under the About window's labels (454 x 340).
QPixmap LogoPicture();

// The logo stretched over an area, made once and shared by every About
// window (until the application ends) rather than scaled again by each one
// as it paints; made anew for another area or pixel ratio.
QPixmap StretchedLogo(QSize area, qreal devicePixelRatio);

}  // namespace orvalen
