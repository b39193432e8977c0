/*
 * Takes the program from its display options to a connected window system. The constructor reads
 * the settings and chooses a platform, then either records a refusal or passes Qt the platform
 * list and begins watching its messages. A caller looks at refusal() first, because connected()
 * uses the start object that a refusal leaves empty. connected() decides whether a display was
 * reached, and unreached() reports what it found.
 */
#include "platform/windowsystem/WindowSystemEntry.h"

#include "platform/windowsystem/WaylandExit.h"
#include "platform/windowsystem/WindowSystemChoice.h"
#include "platform/windowsystem/WindowSystemFailure.h"
#include "platform/windowsystem/WindowSystemStart.h"

#include <cstdio>

namespace orvalen::platform {

struct WindowSystemEntry::State {
    std::optional<int> refusal;
    std::string platformOption;
    std::optional<WindowSystemStart> start;
    bool onDisplay = false;
    std::string unreached;
};

WindowSystemEntry::WindowSystemEntry(const std::optional<std::string>& platformOption,
                                     const std::optional<std::string>& displayOption, bool readingCommandLine)
    : m_state(std::make_unique<State>())
{
    const DisplaySettings displays = ReadDisplaySettings(platformOption, displayOption);
    const WindowSystemChoice choice = ChooseWindowSystem(displays);
    // A plain start with nothing to read and nowhere to go ends here.
    if (choice.noDisplay && !readingCommandLine) {
        std::fprintf(stderr, "%s\n", ExplainNoDisplay().c_str());
        m_state->refusal = WindowSystemStart::kExitNoDisplay;
        return;
    }
    const std::string platforms = PlatformsForQt(displays, choice, readingCommandLine);
    // The list goes back through platformOption() only where the user gave -platform. Otherwise,
    // or when the list is empty, AskQtFor() gets it and platformOption() stays empty.
    if (platformOption && !platforms.empty())
        m_state->platformOption = platforms;
    else
        AskQtFor(platforms);
    // Built in place, as WindowSystemStart cannot be copied.
    m_state->start.emplace(displays, choice);
}

WindowSystemEntry::~WindowSystemEntry() = default;

std::optional<int> WindowSystemEntry::refusal() const
{
    return m_state->refusal;
}

const std::string& WindowSystemEntry::platformOption() const
{
    return m_state->platformOption;
}

bool WindowSystemEntry::connected()
{
    // Asks Qt for its platform name, so the application object must stand by now.
    m_state->onDisplay = m_state->start->reachedDisplay();
    if (m_state->onDisplay)
        m_state->start->connected();
    else
        m_state->unreached = m_state->start->unreached();
    return m_state->onDisplay;
}

std::optional<int> WindowSystemEntry::unreached()
{
    // Needs connected() first: until then onDisplay is false and the line is empty.
    if (m_state->onDisplay)
        return std::nullopt;
    std::fprintf(stderr, "%s\n", m_state->unreached.c_str());
    return WindowSystemStart::kExitNoDisplay;
}

void WindowSystemEntry::end(int status)
{
    EndBeforeWaylandTeardown(status);
}

} // namespace orvalen::platform
