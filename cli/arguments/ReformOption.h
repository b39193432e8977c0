#pragma once
// The WHEN of --reform: a calendar by name, or a reform's last Julian day and
// first Gregorian day as YYYY-MM-DD/YYYY-MM-DD. Tables list a reform by either
// day, so a single date would be read the wrong way half the time: it is
// turned down with both readings spelt out.

#include "engine/CalendarReform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvalen::cli {

// The calendars --reform takes by name, in the order the help text gives
// them. The message for an unknown WHEN lists them from here, and the test of
// the bash completion holds the names it offers to that message.
inline constexpr std::array<std::string_view, 6> kReformNames{"gregorian", "julian", "1582", "1752", "1916", "1918"};

struct ReformReading {
    std::optional<CalendarReform> reform;  // empty when WHEN names none
    std::string problem;                   // then the one line saying why, WHEN quoted
};

ReformReading ReadReform(std::string_view when);

} // namespace orvalen::cli
