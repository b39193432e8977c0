#pragma once
// The Julian calendar, with the years numbered as historians number them:
// ..., -2, -1, 1, 2, ... with no year 0, and -1 (1 BC) the year just before 1.
// Every fourth year is leap, counted on without a break across that joint:
// 4, 8, ... going forwards, and -1, -5, -9, ... (1 BC, 5 BC, 9 BC) going back.
// This is not the window's rule for years below zero, where -4, -8, ... are
// leap as a mirror of 4, 8, ...; the two meet nowhere before year 1.

#include "engine/DateRules.h"
#include "engine/Weekday.h"

#include <cstdint>

namespace orvalen {

namespace detail {
// Historians' year to the astronomers' count, where 1 BC is year 0 and the
// leap years are simply the multiples of 4 in both directions.
constexpr std::int64_t AstronomicalYear(std::int32_t year) noexcept
{
    return year < 0 ? std::int64_t{year} + 1 : std::int64_t{year};
}

// A multiple of 7 larger than any day count an int32 year gives, so the
// remainder can be taken on an unsigned value.
inline constexpr std::int64_t kDayCountBias = std::int64_t{7} << 40;

// The weekday of a day count (1 January 1, Gregorian, is day 1 and a Monday)
// as a code in the order the engine uses for that year.
constexpr Weekday WeekdayOfDayCount(std::int64_t dayCount, DayOrder order) noexcept
{
    // 0 = Saturday, 1 = Sunday, ..., 6 = Friday: day 6 is Saturday 6 January 1.
    const auto fromSaturday = static_cast<int>(static_cast<std::uint64_t>(dayCount - 6 + kDayCountBias) % 7u);
    // Forwards, codes 2..8 are Saturday..Friday; backwards, Sunday..Monday.
    const WeekdayCode code = order == DayOrder::Forward ? fromSaturday + 2 : (8 - fromSaturday) % 7 + 2;
    return {code, order};
}
} // namespace detail

// Year 0 passes, as in YearIsLeap; no date in it is valid.
constexpr bool JulianYearIsLeap(std::int32_t year) noexcept
{
    return (detail::AstronomicalYear(year) & 3) == 0;
}

// Callers guarantee month is in 1..12.
constexpr int JulianMonthLength(std::int32_t year, std::int32_t month) noexcept
{
    return detail::kMonthLength[static_cast<std::size_t>(month)]
        + static_cast<int>((month == 2) & JulianYearIsLeap(year));
}

constexpr bool JulianDateIsValid(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    if (year == 0)
        return false;
    if (month < 1 || month > 12)
        return false;
    return day <= JulianMonthLength(year, month) && day >= 1;
}

// Days counted so that 1 January 1 of the Gregorian calendar is day 1; the
// Julian calendar's 3 January 1 is that same day. Only for a valid date.
// Every int32 year fits: the count stays below 2^40 either way.
constexpr std::int64_t JulianDayCount(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
{
    const std::int64_t yearsBefore = detail::AstronomicalYear(year) - 1;
    // An arithmetic shift is a floor division, also below zero: the leap
    // years among 1, 2, ..., yearsBefore, or minus those down to yearsBefore + 1.
    const std::int64_t leapDays = yearsBefore >> 2;
    const int dayOfYear = day + detail::kDaysBeforeMonth[static_cast<std::size_t>(month)]
        + static_cast<int>(JulianYearIsLeap(year) & (month >= 3));
    return 365 * yearsBefore + leapDays + dayOfYear - 2;
}

// The Julian counterpart of ComputeWeekday: the same codes, in the same
// order for the same year (Forward above zero, Backward at or below), so the
// day-name tables read it unchanged. Unlike ComputeWeekday, the weekday of
// a year below zero is the true one, reckoned through 1 BC.
constexpr Weekday ComputeJulianWeekday(std::int32_t day, std::int32_t month, std::int32_t year) noexcept
{
    const DayOrder order = year > 0 ? DayOrder::Forward : DayOrder::Backward;
    if (!JulianDateIsValid(year, month, day))
        return {kInvalidDateCode, order};
    return detail::WeekdayOfDayCount(JulianDayCount(year, month, day), order);
}

} // namespace orvalen
