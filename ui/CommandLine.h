#pragma once
// The window program's command line. --help and --version are answered
// before any window system is touched, so they work without a display; Qt's
// own options (-platform, -style, -display, -geometry...) are accepted and
// left in argv for QApplication to take. Arguments that are not options, such
// as a file a launcher passes along, are noted and left alone: the program
// needs none.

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

} // namespace orvalen
