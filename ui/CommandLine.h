#pragma once
// The window program's command line. --help and --version are answered
// before any window system is touched, so they work without a display; Qt's
// own options (-platform, -style, -display, -geometry...) are accepted and
// left in argv for QApplication to take.

#include <optional>

namespace orvalen {

struct ProgramCommandLine {
    // Set when the command line has been answered here (help, version, or a
    // usage error): the program ends with this status.
    std::optional<int> exitStatus;
    // -platform or -display was given: Qt, not the environment, decides
    // where the windows go.
    bool displayChosen = false;
};

ProgramCommandLine ReadProgramCommandLine(int argc, char** argv);

} // namespace orvalen
