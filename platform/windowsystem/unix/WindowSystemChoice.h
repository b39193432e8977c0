#pragma once
// Which of Qt's platform plugins the windows go through. Where the session
// offers one display only, that one; where the user named a platform, the
// user's choice. Where it offers both a Wayland and an X display (a Wayland
// desktop with XWayland), X first, then Wayland: on Wayland the windows
// cannot ask for their places, and Qt draws its own title bars with every
// button, while through XWayland the desktop's window manager places them
// where they ask and gives each exactly the buttons it allows.

#include <optional>
#include <string>

namespace orvalen::platform {

// What the session and the command line say about displays.
struct DisplaySettings {
    std::string qtPlatform;     // -platform, else QT_QPA_PLATFORM
    std::string x11Display;     // -display, else DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    bool x11DisplayOption = false; // -display was given
};

// From the environment, with -platform and -display (when given) in front.
DisplaySettings ReadDisplaySettings(const std::optional<std::string>& platformOption,
                                    const std::optional<std::string>& displayOption);

struct WindowSystemChoice {
    // Nothing names any display: no window can open.
    bool noDisplay = false;
    // The platform to ask Qt for; empty leaves the choice to Qt.
    std::string platform;
};

WindowSystemChoice ChooseWindowSystem(const DisplaySettings& settings);

// The platforms for Qt to try, in Qt's form ("xcb;wayland"); empty leaves
// the choice to Qt (the user's -platform or QT_QPA_PLATFORM).
//
// With `readingCommandLine`, Qt's offscreen platform, which needs no
// display, goes last, after the platforms asked for (X, Qt's own first
// choice on Linux, where nothing names a display): Qt reads its options from
// the command line as the application object is made, also where no display
// answers, so the program can answer --help, --version and wrong usage from
// what Qt left, on any Qt. No window ever opens there: the program ends once
// it has answered (PlatformStartWatch::reachedDisplay()).
std::string PlatformsForQt(const DisplaySettings& settings, const WindowSystemChoice& choice,
                           bool readingCommandLine);

// Whether the platform Qt started, named `started`, is the one that
// PlatformsForQt() puts last for reading alone, and none of `requested`.
bool StartedForReadingAlone(const std::string& started, const std::string& requested);

// Makes `platforms` Qt's choice: it reads QT_QPA_PLATFORM when the
// application object is made (a -platform it is given outranks it). Empty
// leaves the environment as it is.
void AskQtFor(const std::string& platforms);

} // namespace orvalen::platform
