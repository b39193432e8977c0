// Program entry: the language window is the main window, and the program
// runs until it closes.

#include "assets/AppIcon.h"
#include "platform/application/Application.h"
#include "platform/application/ParentConsole.h"
#include "platform/windowsystem/WindowSystemEntry.h"
#include "ui/DesktopIntegration.h"
#include "ui/WindowProgramCommandLine.h"
#include "ui/forms/Lang.h"

int main(int argc, char** argv)
{
    namespace platform = orvalen::platform;
    platform::WriteToParentConsole();
    orvalen::WindowProgramCommandLine commandLine(argc, argv);
    platform::WindowSystemEntry windowSystem(commandLine.platform(), commandLine.display(), commandLine.hasOptions());
    if (const std::optional<int> status = windowSystem.refusal())
        return *status;
    if (const std::string& platforms = windowSystem.platformOption(); !platforms.empty())
        commandLine.giveQtPlatforms(platforms);

    // Qt takes its own options out of the command line here; what it leaves
    // is answered before any window opens.
    platform::Application app(commandLine.qtArgc(), commandLine.qtArgv());
    const bool onDisplay = windowSystem.connected();
    if (const std::optional<int> status = commandLine.answerWhatQtLeft(onDisplay)) {
        windowSystem.end(*status);
        return *status;
    }
    if (const std::optional<int> status = windowSystem.unreached())
        return *status;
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
    windowSystem.end(status);
    return status;
}
