#pragma once
// The pictures of the program icon that windows carry, as the system they
// run on wants them; AppIcon() makes them once per application.

#include <QIcon>

namespace orvalen {

// True on Linux, where each window hands its icon's pictures to the window
// system; false on Windows, where a window holds none and takes the program
// file's icon. Set by the build for the system it builds for
// (assets/CMakeLists.txt).
inline constexpr bool kWindowsCarryIconPictures = ORVALEN_WINDOWS_CARRY_ICON_PICTURES;

QIcon MakeAppIcon();

}  // namespace orvalen
