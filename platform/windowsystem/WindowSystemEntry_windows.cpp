#include "platform/windowsystem/WindowSystemEntry.h"

namespace orvalen::platform {

// Windows has one window system, always there, and Qt's Windows plugin
// ends cleanly: nothing to choose, watch or cut short. -platform still
// reaches Qt as the user gave it (offscreen, for one).
struct WindowSystemEntry::State {
    std::string noPlatformOption;
};

WindowSystemEntry::WindowSystemEntry(const std::optional<std::string>&, const std::optional<std::string>&, bool)
    : m_state(std::make_unique<State>())
{
}

WindowSystemEntry::~WindowSystemEntry() = default;

std::optional<int> WindowSystemEntry::refusal() const
{
    return std::nullopt;
}

const std::string& WindowSystemEntry::platformOption() const
{
    return m_state->noPlatformOption;
}

bool WindowSystemEntry::connected()
{
    return true;
}

std::optional<int> WindowSystemEntry::unreached()
{
    return std::nullopt;
}

void WindowSystemEntry::end(int) {}

} // namespace orvalen::platform
