#include "platform/windowsystem/WindowSystemChoice.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvalen::platform {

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

void ApplyWindowSystemChoice(const WindowSystemChoice& choice)
{
    if (!choice.platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platform));
}

} // namespace orvalen::platform
