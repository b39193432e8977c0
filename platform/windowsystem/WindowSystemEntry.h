#pragma once
// The window system around the application object's life, as the system
// the program runs on needs it. On Linux: which display the windows open
// on (X11, Wayland, or X11 through XWayland), Qt's offscreen platform last
// where the command line must be read without a display, one line in place
// of Qt's abort where none can be reached, and the end before Qt's Wayland
// teardown (WindowSystemChoice.h, WindowSystemStart.h, WaylandExit.h). On
// Windows there is one window system, always there: nothing to choose or
// mend.
//
//   platform::WindowSystemEntry windowSystem(platformOption, displayOption, hasOptions);
//   if (const auto status = windowSystem.refusal())
//       return *status;
//   (give Qt windowSystem.platformOption() as -platform's value, if any)
//   platform::Application app(argc, argv);
//   const bool onDisplay = windowSystem.connected();
//   (answer the command line)
//   if (const auto status = windowSystem.unreached())
//       return *status;
//   ...
//   windowSystem.end(status);

#include <memory>
#include <optional>
#include <string>

namespace orvalen::platform {

class WindowSystemEntry {
public:
    // -platform and -display as given on the command line, if they were;
    // `readingCommandLine`: it holds options, which Qt reads even where no
    // display answers.
    WindowSystemEntry(const std::optional<std::string>& platformOption,
                      const std::optional<std::string>& displayOption, bool readingCommandLine);
    ~WindowSystemEntry();
    WindowSystemEntry(const WindowSystemEntry&) = delete;
    WindowSystemEntry& operator=(const WindowSystemEntry&) = delete;

    // Where no window can open and there is nothing to read: the exit
    // status, its reason already written.
    std::optional<int> refusal() const;
    // The platforms for Qt to try, to be given as the value of the user's
    // -platform, which outranks the environment; empty where there is no
    // such option or nothing to change.
    const std::string& platformOption() const;
    // The application object stands. Whether it reached a display; where
    // not, it started only to read the command line.
    bool connected();
    // After the command line was answered, where no display was reached:
    // the exit status, its reason written.
    std::optional<int> unreached();
    // The windows are destroyed and the program ends with `status`; it may
    // end here, before the application object goes.
    void end(int status);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orvalen::platform
