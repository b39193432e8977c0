/*
 * Turns Qt's plugin messages and platform lists into attempts, and attempts into the one line a
 * user reads on the terminal. ReadPlatformAttempt() takes a plugin's name from a report of Qt's,
 * while RequestedPlatforms() takes names from the list asked for, which serves where no report
 * came. Reasons() joins one clause from WhyNot() for each attempt, and the Explain functions set
 * these into full sentences. The lines come back without a newline, which callers add.
 */
#include "platform/windowsystem/unix/WindowSystemFailure.h"

#include <algorithm>
#include <cctype>

namespace orvalen::platform {
namespace {

// Starts in lower case with "or" because it finishes two different sentences: the advice to find a
// display and the advice to install a plugin.
const char kWithoutDisplay[] = "or use orvalen-weekday, which needs no display.";

std::string FindDisplayOr()
{
    return std::string("start orvalen in a desktop session (or name a display with -display or -platform), ")
        + kWithoutDisplay;
}

std::string Capitalized(std::string text)
{
    // front() on an empty string is undefined, and so is toupper() on a negative char, hence the
    // check and the cast to unsigned char.
    if (!text.empty())
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text;
}

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

// The Debian package that brings a platform plugin.
std::string PackageOf(const std::string& plugin)
{
    // A match at position 0 only, so this is a prefix test: "wayland-egl" counts as Wayland too.
    if (plugin.rfind("wayland", 0) == 0)
        return "qt6-wayland";
    if (plugin == "xcb")
        return "libqt6gui6";
    return "";
}

std::string WhyNot(const PlatformAttempt& attempt, const DisplaySettings& settings)
{
    // Comes before the display checks: a plugin that is not installed never tried a display, so
    // naming the display would mislead.
    if (!attempt.installed) {
        const std::string package = PackageOf(attempt.plugin);
        return "Qt's platform plugin " + Quoted(attempt.plugin) + " is not installed"
            + (package.empty() ? "" : " (Debian package " + package + ")");
    }
    if (attempt.plugin.rfind("wayland", 0) == 0) {
        // Without WAYLAND_DISPLAY, Wayland clients knock at wayland-0.
        if (settings.waylandDisplay.empty())
            return "no Wayland compositor answers on \"wayland-0\" (WAYLAND_DISPLAY is not set)";
        return "no Wayland compositor answers on WAYLAND_DISPLAY " + Quoted(settings.waylandDisplay);
    }
    if (attempt.plugin == "xcb") {
        if (settings.x11Display.empty())
            return "no X display is named (DISPLAY is not set)";
        return std::string("no X server answers on ") + (settings.x11DisplayOption ? "-display " : "DISPLAY ")
            + Quoted(settings.x11Display);
    }
    return "Qt's platform plugin " + Quoted(attempt.plugin) + " could not start";
}

// What a user calls the window system a plugin goes through.
std::string WindowSystemOf(const std::string& plugin)
{
    if (plugin.rfind("wayland", 0) == 0)
        return "Wayland";
    if (plugin == "xcb")
        return "X";
    return Quoted(plugin);
}

std::string Reasons(const std::vector<PlatformAttempt>& attempts, const DisplaySettings& settings)
{
    std::string reasons;
    for (const PlatformAttempt& attempt : attempts) {
        if (!reasons.empty())
            reasons += "; ";
        reasons += WhyNot(attempt, settings);
    }
    return reasons;
}

} // namespace

std::optional<PlatformAttempt> ReadPlatformAttempt(const std::string& category, const std::string& message)
{
    if (category != "qt.qpa.plugin")
        return std::nullopt;
    // The name is the first quoted text: a message with "xcb" in quotes followed by a quoted path
    // gives xcb. With no quote, an unclosed one or an empty pair there is no name, and so no
    // attempt.
    const auto open = message.find('"');
    const auto close = open == std::string::npos ? open : message.find('"', open + 1);
    if (close == std::string::npos || close == open + 1)
        return std::nullopt;
    // "Could not find the Qt platform plugin ..." against "Could not load
    // ... even though it was found".
    const bool installed = message.find("Could not find") == std::string::npos;
    return PlatformAttempt{message.substr(open + 1, close - open - 1), installed};
}

std::vector<PlatformAttempt> RequestedPlatforms(const std::string& platforms)
{
    // Qt takes a list separated by ';', each name possibly followed by
    // ':' and the plugin's arguments.
    std::vector<PlatformAttempt> attempts;
    std::size_t start = 0;
    // For "xcb;wayland" start goes 0, 4, 12 and the loop ends past size 11. start never exceeds
    // the size inside the loop, which substr() requires. Empty items, as in "xcb;;wayland" or an
    // empty list, add nothing.
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string item = platforms.substr(start, end - start);
        const std::string name = item.substr(0, item.find(':'));
        // The list alone cannot tell whether a plugin is missing, so each is taken as installed
        // and WhyNot() speaks of its display instead.
        if (!name.empty())
            attempts.push_back({name, true});
        start = end + 1;
    }
    return attempts;
}

std::string ExplainUnreachableDisplay(const std::vector<PlatformAttempt>& attempts, const DisplaySettings& settings)
{
    std::string reasons = Reasons(attempts, settings);
    const bool missingPlugin = std::any_of(attempts.begin(), attempts.end(),
                                           [](const PlatformAttempt& attempt) { return !attempt.installed; });
    // WhyNot() always returns some text, so this is reached only where there were no attempts at
    // all.
    if (reasons.empty())
        reasons = "Qt could start none of its platform plugins";
    // One missing plugin among several attempts is enough to choose the installing advice. The
    // other advice is capitalized because it follows a full stop here, while ExplainNoDisplay()
    // puts it after a colon.
    const std::string advice = missingPlugin ? std::string("Install the missing plugin, ") + kWithoutDisplay
                                             : Capitalized(FindDisplayOr());
    return "orvalen: no graphical display can be reached: " + reasons + ". " + advice;
}

std::string ExplainFallback(const std::vector<PlatformAttempt>& failed, const DisplaySettings& settings,
                            const std::string& started)
{
    // With xcb failed on DISPLAY ":5" and wayland started: orvalen: no X server answers on DISPLAY
    // ":5"; the windows open on Wayland instead.
    return "orvalen: " + Reasons(failed, settings) + "; the windows open on " + WindowSystemOf(started)
        + " instead.";
}

std::string ExplainNoDisplay()
{
    return "orvalen: no graphical display is available (neither WAYLAND_DISPLAY nor DISPLAY is set): "
        + FindDisplayOr();
}

} // namespace orvalen::platform
