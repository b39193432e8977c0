// Program entry: the language window is the main window, and the program
// runs until it closes.

#include "assets/AppIcon.h"
#include "platform/application/Application.h"
#include "ui/CommandLine.h"
#include "ui/DesktopIntegration.h"
#include "ui/windows/Lang.h"

#include "platform/windowsystem/WaylandExit.h"
#include "platform/windowsystem/WindowSystemChoice.h"
#include "platform/windowsystem/WindowSystemFailure.h"
#include "platform/windowsystem/WindowSystemStart.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const orvalen::ProgramCommandLine commandLine = orvalen::ReadProgramCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    namespace platform = orvalen::platform;
    const platform::DisplaySettings displays = platform::ReadDisplaySettings(commandLine.platform, commandLine.display);
    const platform::WindowSystemChoice choice = platform::ChooseWindowSystem(displays);
    if (choice.noDisplay) {
        std::fprintf(stderr, "%s\n", platform::ExplainNoDisplay().c_str());
        return platform::WindowSystemStart::kExitNoDisplay;
    }
    platform::ApplyWindowSystemChoice(choice);

    platform::WindowSystemStart start(displays, choice);
    // Qt takes its own options out of argc and argv here; what it leaves
    // is judged before any window opens.
    platform::Application app(argc, argv);
    start.connected();
    if (const std::optional<int> status = orvalen::ReadWhatQtLeft(argc, argv)) {
        platform::EndBeforeWaylandTeardown(*status);
        return *status;
    }
    app.setWindowIcon(orvalen::AppIcon());
    orvalen::JoinDesktop(app);
    // Hidden windows and open About windows must not keep the program alive
    // or end it: only the main window decides.
    app.setQuitOnLastWindowClosed(false);

    // The language window keeps itself in Form2; it and every window it
    // opens go in DestroyWindows().
    new TForm2();
    const int status = app.exec();
    orvalen::DestroyWindows();
    platform::EndBeforeWaylandTeardown(status);
    return status;
}
