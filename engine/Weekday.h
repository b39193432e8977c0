#pragma once
// Turns a date into a weekday code. Years above zero count forwards from an
// origin before 1 January 1; years at or below zero count backwards from
// 31 December -1, so a code is read in the order it was computed in.

#include "DateRules.h"

#include <cstdint>

namespace orvalen {

// 1 is the invalid date; 2..8 are weekdays whose meaning depends on DayOrder.
using WeekdayCode = int;

inline constexpr WeekdayCode kInvalidDateCode = 1;

enum class DayOrder { Forward, Backward };

struct Weekday {
    WeekdayCode code = kInvalidDateCode;
    DayOrder order = DayOrder::Forward;

    friend constexpr bool operator==(const Weekday&, const Weekday&) = default;
};

namespace detail {
constexpr WeekdayCode CodeForRemainder(std::int64_t r) noexcept
{
    return r == 0 ? 8 : static_cast<WeekdayCode>(r + 1);
}
} // namespace detail

// 64-bit intermediates keep 365 * year exact for every int32 year.
constexpr Weekday ComputeWeekday(std::int32_t day, std::int32_t month, std::int32_t year) noexcept
{
    const DayOrder order = year > 0 ? DayOrder::Forward : DayOrder::Backward;
    const bool leap = YearIsLeap(year);
    if (!DateIsValid(year, month, day))
        return {kInvalidDateCode, order};

    const std::int64_t d = DayOfYear(year, month, day);
    if (order == DayOrder::Forward) {
        const std::int64_t y = year;
        const std::int64_t n = 365 * y + LeapYearsThrough(y) + d - (leap ? 1 : 0);
        return {detail::CodeForRemainder(n % 7), order};
    }
    const std::int64_t n = detail::Magnitude(year);
    const std::int64_t m = 365 * n + LeapYearsThrough(n) - d;
    return {detail::CodeForRemainder(m % 7), order};
}

constexpr Weekday ComputeWeekday(const DateEntry& date) noexcept
{
    return ComputeWeekday(date.day, date.month, date.year);
}

} // namespace orvalen
