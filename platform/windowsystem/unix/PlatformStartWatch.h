#pragma once
// Watches Qt while the application object connects to the window system.
// Qt 6 ends a program that can reach no display with qFatal(): a list of
// its plugins, an abort and a core dump. Here that ends in one line saying
// what was tried and what to do, and exit status 2 instead. What Qt says
// along the way is held back meanwhile, and passed on as usual once a
// display is reached; where that display came after others failed (an X
// display that does not answer, then Wayland), one line of the program's
// says so in place of Qt's warnings about each failure.
//
//   platform::PlatformStartWatch watch(settings, choice);
//   platform::Application app(argc, argv);
//   if (watch.reachedDisplay())
//       watch.connected();
//   else
//       line = watch.unreached();  // Qt started only to read the command line
//
// DisplayConnection (DisplayConnection.h) is the one user, in that order.

#include "engine/ExitStatus.h"
#include "platform/windowsystem/unix/WindowSystemChoice.h"

#include <QtGlobal>

#include <string>

namespace orvalen::platform {

class PlatformStartWatch {
public:
    PlatformStartWatch(const DisplaySettings& settings, const WindowSystemChoice& choice);
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

    // Whether Qt started a platform that was asked for, not the one
    // PlatformsForQt() puts last to read the command line alone.
    bool reachedDisplay() const;

    // The application object stands: Qt's messages go their usual way again,
    // those held back first.
    void connected();

    // The application object stands, but on the platform for reading the
    // command line alone: no display answered. Qt's messages go their usual
    // way again; those held back, its reports of each platform that failed,
    // are let go, and the program's one line saying what was tried is
    // returned instead, without its newline.
    std::string unreached();

    // The status the program ends with where no display answers: the one
    // of wrong usage, as the manual lists them.
    static constexpr int kExitNoDisplay = kExitUsage;

private:
    static void intercept(QtMsgType type, const QMessageLogContext& context, const QString& message);

    bool m_watching = false;
    bool m_noDisplay = false;
    std::string m_requested;
};

} // namespace orvalen::platform
