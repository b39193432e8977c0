#pragma once

#include <QIcon>
#include <QPixmap>

namespace orvalen {

// The program icon in the sizes windows carry; windows set it as their icon.
// Made on the first call, shared afterwards.
QIcon AppIcon();

// The maker's logo shown under the About window's labels (454 x 340).
QPixmap LogoPicture();

}  // namespace orvalen
