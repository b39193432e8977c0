#pragma once
// The WHEN of --reform: a calendar by name, or the first Gregorian day of a
// reform as YYYY-MM-DD.

#include "CalendarReform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvalen::cli {

// The names completion offers, in the order the help text gives them.
inline constexpr std::array<std::string_view, 6> kReformNames{"gregorian", "julian", "1582", "1752", "1916", "1918"};

struct ReformReading {
    std::optional<CalendarReform> reform;  // empty when WHEN names none
    std::string problem;                   // then the one line saying why, WHEN quoted
};

ReformReading ReadReform(std::string_view when);

} // namespace orvalen::cli
