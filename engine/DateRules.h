#pragma once
// Calendar rules: proleptic Gregorian above year zero, mirrored below it,
// with no valid year 0. Every function is total over the whole int32 range.

#include <array>
#include <cstdint>

namespace orvalen {

// A date exactly as converted from the fields: no range applied yet.
struct DateEntry {
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
};

namespace detail {
// Indexed by month 1..12; slot 0 is unused.
inline constexpr std::array<int, 13> kMonthLength{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<int, 13> kDaysBeforeMonth{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// |year| as unsigned 32 bits: the magnitude of INT32_MIN, 2^31, still fits,
// and unsigned arithmetic is both defined and the cheapest on every target.
constexpr std::uint32_t Magnitude(std::int32_t year) noexcept
{
    return year < 0 ? 0u - static_cast<std::uint32_t>(year) : static_cast<std::uint32_t>(year);
}
} // namespace detail

// Year -n is leap exactly when year n is; year 0 passes (0 is divisible by 400).
// A century year divisible by 400 is one divisible by 16, so a single
// division by 100 decides, and no branch depends on the year.
constexpr bool YearIsLeap(std::int32_t year) noexcept
{
    const std::uint32_t m = detail::Magnitude(year);
    return (m & (m % 100u == 0 ? 15u : 3u)) == 0;
}

// Callers guarantee month is in 1..12.
constexpr int MonthLength(std::int32_t year, std::int32_t month) noexcept
{
    return detail::kMonthLength[static_cast<std::size_t>(month)] + static_cast<int>((month == 2) & YearIsLeap(year));
}

constexpr bool DateIsValid(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    if (year == 0)
        return false;
    if (month < 1 || month > 12)
        return false;
    return day <= MonthLength(year, month) && day >= 1;
}

// Position within the year, 1..366; only meaningful for a valid date.
constexpr int DayOfYear(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    return day + detail::kDaysBeforeMonth[static_cast<std::size_t>(month)]
        + static_cast<int>(YearIsLeap(year) & (month >= 3));
}

// Leap years among 0, 1, ..., n (year 0 always counts), in closed form.
// Every magnitude an int32 year can have (up to 2^31) fits in n.
constexpr std::uint32_t LeapYearsThrough(std::uint32_t n) noexcept
{
    // n / 400 == (n / 100) / 4, which saves a division.
    const std::uint32_t centuries = n / 100u;
    return n / 4u - centuries + centuries / 4u + 1u;
}

} // namespace orvalen
