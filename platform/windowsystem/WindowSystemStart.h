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
//   platform::WindowSystemStart start(settings, choice);
//   platform::Application app(argc, argv);
//   start.connected();

#include "platform/windowsystem/WindowSystemChoice.h"

#include <QtGlobal>

namespace orvalen::platform {

class WindowSystemStart {
public:
    WindowSystemStart(const DisplaySettings& settings, const WindowSystemChoice& choice);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

    // The application object stands: Qt's messages go their usual way again,
    // those held back first.
    void connected();

    static constexpr int kExitNoDisplay = 2;

private:
    static void Intercept(QtMsgType type, const QMessageLogContext& context, const QString& message);

    bool m_watching = false;
};

} // namespace orvalen::platform
