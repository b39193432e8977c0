#pragma once
// The window system around the application object's life, as the system
// the program runs on needs it. On Linux (unix/DisplayConnection_unix.cpp):
// which display the windows open on (X11, Wayland, or X11 through
// XWayland), Qt's offscreen platform last where the command line must be
// read without a display, one line in place of Qt's abort where none can be
// reached, and the end before Qt's Wayland teardown (unix/WindowSystemChoice.h,
// unix/PlatformStartWatch.h, wayland/WaylandExit.h). On Windows
// (windows/DisplayConnection_windows.cpp) there is one window system, always
// there: nothing to choose or mend.
//
// RunWindowProgram() (platform/application/WindowProgram.h) calls each step
// in its order; nothing else does.

#include <memory>
#include <optional>
#include <string>

namespace orvalen::platform {

class DisplayConnection {
public:
    // Before the application object: -platform and -display as given on the
    // command line, if they were; `readingCommandLine`: it holds options,
    // which Qt reads even where no display answers.
    DisplayConnection(const std::optional<std::string>& platformOption,
                      const std::optional<std::string>& displayOption, bool readingCommandLine);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Where no window can open and there is nothing to read: the exit
    // status, its reason already written. The application object is not made.
    std::optional<int> statusWithoutDisplay() const;
    // The platforms for Qt to try, to be given as the value of the user's
    // -platform, which outranks the environment; empty where there is no
    // such option or nothing to change.
    const std::string& platformsForQtOption() const;
    // The application object stands: Qt's messages go their usual way
    // again. Whether it reached a display; where not, it started only to
    // read the command line.
    bool applicationStarted();
    // After the command line was answered, where no display was reached:
    // the exit status, its reason written.
    std::optional<int> statusWithoutReachedDisplay();
    // The windows are destroyed and the program ends with `status`; it may
    // end here, before the application object goes.
    void endProgram(int status);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orvalen::platform
