/*
 * Leaves a Wayland process through _Exit, which skips destructors and exit handlers, once C
 * streams are flushed by hand.
 */
#include "platform/windowsystem/wayland/WaylandExit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace orvalen::platform {

void EndBeforeWaylandTeardown(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace orvalen::platform
