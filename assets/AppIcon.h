#pragma once

#include <QIcon>
#include <QPixmap>

namespace orvalen {

// The program icon in every size it is drawn in; windows set it as their icon.
QIcon AppIcon();

// The maker's logo shown under the About window's labels (454 x 340).
QPixmap LogoPicture();

}  // namespace orvalen
