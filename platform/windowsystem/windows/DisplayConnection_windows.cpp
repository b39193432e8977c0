#include "platform/windowsystem/DisplayConnection.h"

namespace orvalen::platform {

// Windows has one window system, always there, and Qt's Windows plugin
// ends cleanly: nothing to choose, watch or cut short. -platform still
// reaches Qt as the user gave it (offscreen, for one).
struct DisplayConnection::State {
    std::string noPlatformOption;
};

DisplayConnection::DisplayConnection(const std::optional<std::string>&, const std::optional<std::string>&, bool)
    : m_state(std::make_unique<State>())
{
}

DisplayConnection::~DisplayConnection() = default;

std::optional<int> DisplayConnection::statusWithoutDisplay() const
{
    return std::nullopt;
}

const std::string& DisplayConnection::platformsForQtOption() const
{
    return m_state->noPlatformOption;
}

bool DisplayConnection::applicationStarted()
{
    return true;
}

std::optional<int> DisplayConnection::statusWithoutReachedDisplay()
{
    return std::nullopt;
}

void DisplayConnection::endProgram(int) {}

} // namespace orvalen::platform
