#pragma once
// Test helper: whether a window carries the program icon as its system
// wants it. On Linux each window holds the icon's pictures itself. On
// Windows a window holds none of its own, so that Windows shows the
// program file's icon, at the size and colour depth each place needs; the
// Wine test reads that icon from outside (tests/wine).

#include "assets/AppIconImages.h"

#include <QWidget>

inline bool CarriesProgramIcon(const QWidget* window)
{
    return window->windowIcon().isNull() != orvalen::kWindowsCarryIconPictures;
}
