#pragma once
// The window program's command line. Qt reads its own options as the
// application object is made, whatever the running Qt and platform plugin
// take, one dash or two (-platform xcb, --style=fusion), each with its value
// as Qt reads it: the next argument, whatever it looks like. The program
// reads only what Qt left. So a word is ours only where Qt did not take it as
// the value of an option of its own (-stylesheet -h is a style sheet named
// "-h"), and no list of Qt's options is kept here to go stale.
//
//   WindowProgramCommandLine commandLine(argc, argv);
//   return platform::RunWindowProgram(commandLine, windows);
//
// RunWindowProgram() (platform/application/WindowProgram.h) asks it what it
// needs, in its order: where the windows go, what Qt is given, and, once Qt
// has read its options, what Qt left (--help, --version, wrong usage).
//
// "--" ends the options, Qt's too: Qt is given only what stands before it,
// and what follows are plain arguments. Plain arguments (a file a launcher
// passes along) are noted and ignored, as the program needs none; anything
// else Qt left that looks like an option is wrong usage. Where the command
// line holds options, Qt must read them even where no display answers, so
// that --help, --version and wrong usage are answered anywhere: the window
// system is then asked for with a platform last that needs no display
// (platform/windowsystem, PlatformsForQt).

#include "platform/application/WindowProgram.h"

#include <optional>
#include <string>
#include <vector>

namespace orvalen {

class WindowProgramCommandLine final : public platform::ProgramCommandLine {
public:
    WindowProgramCommandLine(int argc, char** argv);
    WindowProgramCommandLine(const WindowProgramCommandLine&) = delete;
    WindowProgramCommandLine& operator=(const WindowProgramCommandLine&) = delete;

    // What Qt is given, and takes its options out of: the program's name and
    // the arguments before "--". Both live as long as this object.
    int& qtArgc() override { return m_qtArgc; }
    char** qtArgv() override { return m_qtArgv.data(); }

    // An option stands before "--", for Qt or the program to read.
    bool hasOptions() const override;

    // The values of -platform and -display where given (Qt's rule: the next
    // argument): they say where the windows go, over the environment.
    const std::optional<std::string>& platform() const override { return m_platform; }
    const std::optional<std::string>& display() const override { return m_display; }

    // Qt is given `platforms` as the value of -platform instead of the user's,
    // which outranks QT_QPA_PLATFORM. Only where platform() is set.
    void giveQtPlatforms(const std::string& platforms) override;

    // Once the application object has taken Qt's options: the status to end
    // with where what Qt left is answered here: wrong usage, --help or
    // --version. `onDisplay`: a display was reached, and the message about an
    // option left names the platform Qt runs on.
    std::optional<int> answerWhatQtLeft(bool onDisplay) const override;

    // The plain arguments, Qt's leftovers and those after "--", noted as
    // ignored on standard error where there are any.
    void noteIgnoredArguments() const override;

private:
    // The user's own text of an argument Qt left: the value of -platform
    // Qt was given instead stands for the user's.
    const char* original(const char* argument) const;

    int m_qtArgc = 0;
    std::vector<char*> m_qtArgv;
    std::vector<char*> m_afterOptions;
    std::optional<std::string> m_platform;
    std::optional<std::string> m_display;
    int m_platformValue = 0; // its index in m_qtArgv
    std::string m_givenPlatforms;
};

} // namespace orvalen
