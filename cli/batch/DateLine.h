#pragma once
// Reads one "DAY MONTH YEAR" line of batch input: three fields separated by
// blanks (spaces or tabs), each converted like a window field.

#include <array>
#include <cstdint>
#include <string_view>

namespace orvalen::cli {

struct DateLine {
    enum class Outcome { Date, WrongFieldCount, NotAnInteger };

    Outcome outcome = Outcome::WrongFieldCount;
    std::array<std::int32_t, 3> values{};  // day, month, year when outcome is Date
    std::string_view badField;             // the first field that failed, when NotAnInteger
};

// A line without exactly three fields is WrongFieldCount, whatever is in them.
// The line must not hold its newline; a trailing '\r' is ignored.
DateLine ReadDateLine(std::string_view line) noexcept;

} // namespace orvalen::cli
