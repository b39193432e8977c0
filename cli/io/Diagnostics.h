#pragma once
// Messages on standard error, in the form of the GNU tools:
// "orvalen-weekday: <what went wrong>".

#include <string>
#include <string_view>

namespace orvalen::cli {

inline constexpr std::string_view kMessagePrefix = "orvalen-weekday: ";

// Writes kMessagePrefix, the message and a newline in one write.
void ReportError(std::string_view message);

// The system's text for an errno value, e.g. "No space left on device".
std::string SystemErrorText(int error);

} // namespace orvalen::cli
