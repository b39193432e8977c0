/*
 * Decides before Qt starts which platforms it may try, watches its messages while the application
 * object is made, then reports whether a display was reached. The constructor either settles on an
 * exit status or leaves a running watch. A caller checks statusWithoutDisplay() first, makes the
 * application object, then calls applicationStarted(), whose result statusWithoutReachedDisplay()
 * relies on.
 */
#include "platform/windowsystem/DisplayConnection.h"

#include "platform/windowsystem/wayland/WaylandExit.h"
#include "platform/windowsystem/unix/WindowSystemChoice.h"
#include "platform/windowsystem/unix/WindowSystemFailure.h"
#include "platform/windowsystem/unix/PlatformStartWatch.h"

#include <cstdio>

namespace orvalen::platform {

struct DisplayConnection::State {
    std::optional<int> statusWithoutDisplay;
    std::string platformsForQtOption;
    // Empty where the constructor returned early with a status; applicationStarted() dereferences
    // it unchecked, so it must not be called then.
    std::optional<PlatformStartWatch> watch;
    bool onDisplay = false;
    std::string unreached;
};

DisplayConnection::DisplayConnection(const std::optional<std::string>& platformOption,
                                     const std::optional<std::string>& displayOption, bool readingCommandLine)
    : m_state(std::make_unique<State>())
{
    const DisplaySettings displays = ReadDisplaySettings(platformOption, displayOption);
    const WindowSystemChoice choice = ChooseWindowSystem(displays);
    // A plain start with nothing to read and nowhere to go ends here.
    if (choice.noDisplay && !readingCommandLine) {
        std::fprintf(stderr, "%s\n", ExplainNoDisplay().c_str());
        m_state->statusWithoutDisplay = PlatformStartWatch::kExitNoDisplay;
        return;
    }
    const std::string platforms = PlatformsForQt(displays, choice, readingCommandLine);
    // An option given to Qt outranks the environment, so a changed list must travel the same way:
    // "-platform wayland" with options to read becomes "wayland;offscreen" here.
    if (platformOption && !platforms.empty())
        m_state->platformsForQtOption = platforms;
    else
        AskQtFor(platforms);
    m_state->watch.emplace(displays, choice);
}

// Defaulted here because unique_ptr can only delete State where it is complete.
DisplayConnection::~DisplayConnection() = default;

std::optional<int> DisplayConnection::statusWithoutDisplay() const
{
    return m_state->statusWithoutDisplay;
}

const std::string& DisplayConnection::platformsForQtOption() const
{
    return m_state->platformsForQtOption;
}

bool DisplayConnection::applicationStarted()
{
    m_state->onDisplay = m_state->watch->reachedDisplay();
    // Either branch ends the watch. The explanation is built now, from the messages held back, and
    // kept until the command line has been answered.
    if (m_state->onDisplay)
        m_state->watch->connected();
    else
        m_state->unreached = m_state->watch->unreached();
    return m_state->onDisplay;
}

std::optional<int> DisplayConnection::statusWithoutReachedDisplay()
{
    if (m_state->onDisplay)
        return std::nullopt;
    std::fprintf(stderr, "%s\n", m_state->unreached.c_str());
    return PlatformStartWatch::kExitNoDisplay;
}

void DisplayConnection::endProgram(int status)
{
    EndBeforeWaylandTeardown(status);
}

} // namespace orvalen::platform
