// Program entry: the language window is the main window, and the program
// runs until it closes. The order of the start is RunWindowProgram()'s.

#include "assets/AppIcon.h"
#include "platform/application/Application.h"
#include "platform/application/WindowProgram.h"
#include "ui/DesktopIntegration.h"
#include "ui/WindowProgramCommandLine.h"
#include "ui/forms/Lang.h"

int main(int argc, char** argv)
{
    namespace platform = orvalen::platform;
    orvalen::WindowProgramCommandLine commandLine(argc, argv);
    platform::ProgramWindows windows;
    windows.open = [](platform::Application& app) {
        app.setWindowIcon(orvalen::AppIcon());
        orvalen::JoinDesktop(app);
        // Hidden windows and open About windows must not keep the program
        // alive or end it: only the main window decides.
        app.setQuitOnLastWindowClosed(false);
        // The language window keeps itself in Form2; it and every window it
        // opens go in DestroyWindows().
        new TForm2();
    };
    windows.destroy = orvalen::DestroyWindows;
    return platform::RunWindowProgram(commandLine, windows);
}
