#pragma once
// The weekday computation with the leap years counted one year at a time, as
// the calendar rule states it: the baseline the closed-form count must beat.

#include "engine/Weekday.h"

#include <cstdint>

namespace orvalen::bench {

// Applies YearIsLeap to every year from n down to 0. n must fit in int32.
constexpr std::int64_t LeapYearsThroughLiteral(std::int64_t n) noexcept
{
    std::int64_t count = 0;
    for (std::int64_t year = n; year >= 0; --year)
        count += YearIsLeap(static_cast<std::int32_t>(year)) ? 1 : 0;
    return count;
}

// ComputeWeekday, line for line, with the literal count in place of the closed form.
constexpr Weekday ComputeWeekdayLiteral(std::int32_t day, std::int32_t month, std::int32_t year) noexcept
{
    const DayOrder order = year > 0 ? DayOrder::Forward : DayOrder::Backward;
    const bool leap = YearIsLeap(year);
    if (!DateIsValid(year, month, day))
        return {kInvalidDateCode, order};

    const std::int64_t d = DayOfYear(year, month, day);
    if (order == DayOrder::Forward) {
        const std::int64_t y = year;
        const std::int64_t n = 365 * y + LeapYearsThroughLiteral(y) + d - (leap ? 1 : 0);
        return {detail::CodeForRemainder(n % 7), order};
    }
    const std::int64_t n = detail::Magnitude(year);
    const std::int64_t m = 365 * n + LeapYearsThroughLiteral(n) - d;
    return {detail::CodeForRemainder(m % 7), order};
}

static_assert(LeapYearsThroughLiteral(2000) == LeapYearsThrough(2000));
static_assert(ComputeWeekdayLiteral(15, 3, 1985) == ComputeWeekday(15, 3, 1985));
static_assert(ComputeWeekdayLiteral(29, 2, -4) == ComputeWeekday(29, 2, -4));

} // namespace orvalen::bench
