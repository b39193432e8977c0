#pragma once
// The window program's one way from main() to its end. The steps around the
// application object must come in one order: the console, the display and
// the platforms Qt is to try, the application object (Qt takes its own
// options from the command line here), the command line answered, the
// windows, the event loop, and the end, which on Wayland comes before Qt's
// teardown. RunWindowProgram() holds that order; main() gives it the
// program's command line and windows.
//
//   WindowProgramCommandLine commandLine(argc, argv);
//   return platform::RunWindowProgram(commandLine, {.open = ..., .destroy = ...});

#include <functional>
#include <optional>
#include <string>

namespace orvalen::platform {

class Application;

// What the program's command line answers, read before Qt and after it.
class ProgramCommandLine {
public:
    virtual ~ProgramCommandLine() = default;

    // The values of -platform and -display where given: they say where the
    // windows go, over the environment.
    virtual const std::optional<std::string>& platform() const = 0;
    virtual const std::optional<std::string>& display() const = 0;
    // An option stands for Qt or the program to read, also where no display
    // answers.
    virtual bool hasOptions() const = 0;
    // Qt is given `platforms` as the value of -platform instead of the user's.
    virtual void giveQtPlatforms(const std::string& platforms) = 0;
    // What Qt is given, and takes its options out of.
    virtual int& qtArgc() = 0;
    virtual char** qtArgv() = 0;
    // Once Qt has taken its options: the status to end with where what Qt
    // left is answered (wrong usage, --help, --version). `onDisplay`: a
    // display was reached.
    virtual std::optional<int> answerWhatQtLeft(bool onDisplay) const = 0;
    // The plain arguments, noted as ignored.
    virtual void noteIgnoredArguments() const = 0;
};

// The program's windows: opened once the application stands on a display
// and the command line asks for nothing else, destroyed when the event
// loop has ended, while the application object still stands.
struct ProgramWindows {
    std::function<void(Application&)> open;
    std::function<void()> destroy;
};

// Runs the window program to its end; the status it ends with.
int RunWindowProgram(ProgramCommandLine& commandLine, const ProgramWindows& windows);

} // namespace orvalen::platform
