#pragma once
// The window program's command line, read in two passes around the
// application object, so that Qt alone decides which options are its own:
// whatever the running Qt and its platform plugin take, on any version.
//
// Before the application object, ReadProgramCommandLine() reads ours:
// --help and --version are answered there, without touching any window
// system, so they work without a display. Qt's options are single-dash words
// (-platform xcb, -style Fusion), so a double-dash word we do not know, or an
// unknown single letter, is ours mistyped and wrong usage at once; any other
// single-dash word is left in argv for Qt. The values of -platform and
// -display are noted, as they say where the windows go.
//
// Once the application object has taken Qt's share out of argv,
// ReadWhatQtLeft() judges the rest: an option nobody took is wrong usage,
// before any window opens; arguments that are not options, such as a file a
// launcher passes along, are noted and left alone, as the program needs none.

#include <optional>
#include <string>

namespace orvalen {

struct ProgramCommandLine {
    // Set when the command line has been answered here (help, version, or a
    // usage error): the program ends with this status.
    std::optional<int> exitStatus;
    // The values of -platform and -display, where given: they say where the
    // windows go, over the environment.
    std::optional<std::string> platform;
    std::optional<std::string> display;
};

ProgramCommandLine ReadProgramCommandLine(int argc, char** argv);

// argc and argv as the application object left them. Gives the status to end
// with when an option is left that neither the program nor Qt took.
std::optional<int> ReadWhatQtLeft(int argc, char** argv);

} // namespace orvalen
