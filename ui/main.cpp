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
#include <string>

int main(int argc, char** argv)
{
    orvalen::CommandLine commandLine(argc, argv);
    namespace platform = orvalen::platform;
    const platform::DisplaySettings displays = platform::ReadDisplaySettings(commandLine.platform(), commandLine.display());
    const platform::WindowSystemChoice choice = platform::ChooseWindowSystem(displays);
    // Options are read by Qt first, on a display or without one; a plain
    // start with nothing to read and nowhere to go ends here.
    const bool toRead = commandLine.hasOptions();
    if (choice.noDisplay && !toRead) {
        std::fprintf(stderr, "%s\n", platform::ExplainNoDisplay().c_str());
        return platform::WindowSystemStart::kExitNoDisplay;
    }
    const std::string platforms = platform::PlatformsForQt(displays, choice, toRead);
    if (commandLine.platform() && !platforms.empty())
        commandLine.giveQtPlatforms(platforms);
    else
        platform::AskQtFor(platforms);

    platform::WindowSystemStart start(displays, choice);
    // Qt takes its own options out of the command line here; what it leaves
    // is answered before any window opens.
    platform::Application app(commandLine.qtArgc(), commandLine.qtArgv());
    const bool onDisplay = start.reachedDisplay();
    std::string unreached;
    if (onDisplay)
        start.connected();
    else
        unreached = start.unreached();
    if (const std::optional<int> status = commandLine.answerWhatQtLeft(onDisplay)) {
        platform::EndBeforeWaylandTeardown(*status);
        return *status;
    }
    if (!onDisplay) {
        std::fprintf(stderr, "%s\n", unreached.c_str());
        return platform::WindowSystemStart::kExitNoDisplay;
    }
    commandLine.noteIgnoredArguments();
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
