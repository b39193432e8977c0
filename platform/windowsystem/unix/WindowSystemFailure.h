#pragma once
// The one line the program writes when Qt can open no window: which
// platforms were tried, why each failed, and what the user can do.

#include "platform/windowsystem/unix/WindowSystemChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace orvalen::platform {

// One platform plugin Qt tried and could not start.
struct PlatformAttempt {
    std::string plugin;     // as Qt names it: "xcb", "wayland", ...
    bool installed = true;  // false: Qt found no plugin of that name
};

// Qt reports each plugin it could not start under the category
// "qt.qpa.plugin", naming it in quotes; anything else is no attempt.
std::optional<PlatformAttempt> ReadPlatformAttempt(const std::string& category, const std::string& message);

// The platforms asked for, where Qt's own reports named none: the user's
// list, or the one chosen for the session.
std::vector<PlatformAttempt> RequestedPlatforms(const std::string& platforms);

// "orvalen: no graphical display can be reached: ... " as one line, without
// its newline.
std::string ExplainUnreachableDisplay(const std::vector<PlatformAttempt>& attempts, const DisplaySettings& settings);

// "orvalen: ... ; the windows open on Wayland instead." as one line, without
// its newline: Qt could not start the platforms that failed, and started
// the one named `started` after them.
std::string ExplainFallback(const std::vector<PlatformAttempt>& failed, const DisplaySettings& settings,
                            const std::string& started);

// The line for a session that names no display at all.
std::string ExplainNoDisplay();

} // namespace orvalen::platform
