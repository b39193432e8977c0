/*
 * Runs the window program as a chain of steps, some of which can end it early with a status; the
 * windows open only when none has.
 */
#include "platform/application/WindowProgram.h"

#include "platform/application/Application.h"
#include "platform/application/ParentConsole.h"
#include "platform/windowsystem/DisplayConnection.h"

namespace orvalen::platform {

int RunWindowProgram(ProgramCommandLine& commandLine, const ProgramWindows& windows)
{
    WriteToParentConsole();
    DisplayConnection display(commandLine.platform(), commandLine.display(), commandLine.hasOptions());
    if (const std::optional<int> status = display.statusWithoutDisplay())
        return *status;
    // Done before the application object is made, since its constructor reads the arguments; an
    // empty string leaves them as they are.
    if (const std::string& platforms = display.platformsForQtOption(); !platforms.empty())
        commandLine.giveQtPlatforms(platforms);

    // Qt takes its own options out of the command line here; what it leaves
    // is answered before any window opens.
    Application app(commandLine.qtArgc(), commandLine.qtArgv());
    const bool onDisplay = display.applicationStarted();
    if (const std::optional<int> status = commandLine.answerWhatQtLeft(onDisplay)) {
        display.endProgram(*status);
        return *status;
    }
    // Asked only after the command line, so that --help or wrong usage is answered even where no
    // display was reached.
    if (const std::optional<int> status = display.statusWithoutReachedDisplay())
        return *status;
    commandLine.noteIgnoredArguments();

    windows.open(app);
    const int status = app.exec();
    windows.destroy();
    display.endProgram(status);
    return status;
}

} // namespace orvalen::platform
