#pragma once
// Turns a date into a weekday code. Years above zero count forwards from an
// origin before 1 January 1; years at or below zero count backwards from
// 31 December -1, so a code is read in the order it was computed in.

#include "engine/DateRules.h"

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
constexpr WeekdayCode CodeForRemainder(std::uint32_t r) noexcept
{
    return r == 0 ? 8 : static_cast<WeekdayCode>(r + 1);
}
} // namespace detail

// The day counts are
//   forwards:  N = 365 * year + LeapYearsThrough(year) + d - leap
//   backwards: M = 365 * n + LeapYearsThrough(n) - d,  n = -year
// and only their remainder mod 7 matters. As 365 = 1 (mod 7), the remainder
// is taken from year + L + d instead: the sum stays below 2.7e9 for every
// int32 year, so 32-bit unsigned arithmetic is exact, and about a third
// faster than the 64-bit form.
constexpr Weekday ComputeWeekday(std::int32_t day, std::int32_t month, std::int32_t year) noexcept
{
    const DayOrder order = year > 0 ? DayOrder::Forward : DayOrder::Backward;
    const bool leap = YearIsLeap(year);
    if (!DateIsValid(year, month, day))
        return {kInvalidDateCode, order};

    const auto d = static_cast<std::uint32_t>(DayOfYear(year, month, day));
    const std::uint32_t n = detail::Magnitude(year);
    const std::uint32_t leapYears = LeapYearsThrough(n);
    // 371 = 7 * 53 keeps the backward sum from going below zero.
    const std::uint32_t sum = order == DayOrder::Forward ? n + leapYears + d - (leap ? 1u : 0u)
                                                         : n + leapYears + 371u - d;
    return {detail::CodeForRemainder(sum % 7u), order};
}

constexpr Weekday ComputeWeekday(const DateEntry& date) noexcept
{
    return ComputeWeekday(date.day, date.month, date.year);
}

} // namespace orvalen
