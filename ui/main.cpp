// Program entry: the language window is the main window, and the program
// runs until it closes.

#include "Application.h"
#include "AppIcon.h"
#include "CommandLine.h"
#include "DesktopIntegration.h"
#include "Lang.h"

#include <QPointer>

#include <cstdio>
#include <cstdlib>

namespace {

bool DisplayAvailable()
{
    if (std::getenv("QT_QPA_PLATFORM"))
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The application owns every window: they are hidden when closed and only
// destroyed here, at the very end. Children go with their parents.
void DestroyWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        if (window && !window->parentWidget())
            delete window.data();
}

} // namespace

int main(int argc, char** argv)
{
    const orvalen::ProgramCommandLine commandLine = orvalen::ReadProgramCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    if (!commandLine.displayChosen && !DisplayAvailable()) {
        std::fputs("orvalen: no graphical display is available (DISPLAY is not set).\n"
                   "Start it from a desktop session, or use the command-line companion:\n"
                   "  orvalen-weekday 15 3 1985\n",
                   stderr);
        return 2;
    }

    orvalen::platform::Application app(argc, argv);
    app.setWindowIcon(orvalen::AppIcon());
    orvalen::JoinDesktop(app);
    // Hidden windows and open About windows must not keep the program alive
    // or end it: only the main window decides.
    app.setQuitOnLastWindowClosed(false);

    Form2 = new TForm2();
    const int status = app.exec();
    DestroyWindows();
    return status;
}
