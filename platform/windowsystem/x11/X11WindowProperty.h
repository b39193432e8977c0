#pragma once
// Window properties Qt has no API for, written on the X11 connection Qt
// opened. Only for a program running on Qt's X11 platform ("xcb"); built
// where libxcb is (platform/CMakeLists.txt).

#include "platform/windowsystem/TitleBarButtons.h"

#include <QtGui/qwindowdefs.h>

namespace orvalen::platform {

// Replaces the window's _MOTIF_WM_HINTS; does nothing off X11.
void WriteMotifWmHints(WId window, const MotifWmHints& hints);

} // namespace orvalen::platform
