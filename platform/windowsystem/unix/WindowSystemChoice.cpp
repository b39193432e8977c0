#include "platform/windowsystem/unix/WindowSystemChoice.h"

#include "platform/windowsystem/unix/WindowSystemFailure.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvalen::platform {
namespace {

// Qt's platform that needs no display: the command line is read there where
// no display answers.
constexpr char kReadingPlatform[] = "offscreen";

} // namespace

DisplaySettings ReadDisplaySettings(const std::optional<std::string>& platformOption,
                                    const std::optional<std::string>& displayOption)
{
    DisplaySettings settings;
    // As bytes: a display's name is passed on and quoted in messages as the
    // environment spells it, whatever the locale's encoding.
    settings.qtPlatform = platformOption ? *platformOption : qgetenv("QT_QPA_PLATFORM").toStdString();
    settings.x11Display = displayOption ? *displayOption : qgetenv("DISPLAY").toStdString();
    settings.waylandDisplay = qgetenv("WAYLAND_DISPLAY").toStdString();
    settings.x11DisplayOption = displayOption.has_value();
    return settings;
}

WindowSystemChoice ChooseWindowSystem(const DisplaySettings& settings)
{
    if (!settings.qtPlatform.empty())
        return {};
    // -display names an X display: the user wants X.
    if (settings.x11DisplayOption)
        return {false, "xcb"};
    const bool x11 = !settings.x11Display.empty();
    const bool wayland = !settings.waylandDisplay.empty();
    // Qt's list: an X display that does not answer leaves Wayland.
    if (x11 && wayland)
        return {false, "xcb;wayland"};
    // Left to itself Qt would also try Wayland's default socket in a session
    // that calls itself Wayland, and X where no DISPLAY is set; the one
    // display the session names is the one to use.
    if (wayland)
        return {false, "wayland"};
    if (x11)
        return {false, "xcb"};
    return {true, ""};
}

std::string PlatformsForQt(const DisplaySettings& settings, const WindowSystemChoice& choice,
                           bool readingCommandLine)
{
    if (!readingCommandLine)
        return choice.platform;
    // Tried first, X reads its own options (-display, -name) as it fails for
    // want of a display: the line is read as on a desktop.
    const std::string asked = !settings.qtPlatform.empty() ? settings.qtPlatform
        : !choice.platform.empty()                         ? choice.platform
                                                           : std::string("xcb");
    return asked + ';' + kReadingPlatform;
}

bool StartedForReadingAlone(const std::string& started, const std::string& requested)
{
    if (started != kReadingPlatform)
        return false;
    for (const PlatformAttempt& platform : RequestedPlatforms(requested))
        if (platform.plugin == kReadingPlatform)
            return false;
    return true;
}

void AskQtFor(const std::string& platforms)
{
    if (!platforms.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platforms));
}

} // namespace orvalen::platform
