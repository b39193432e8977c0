#pragma once
// Which calendar a date is read in: the proleptic Gregorian one throughout,
// the Julian one throughout, or the Julian one until a reform and the
// Gregorian one from the reform's first day on. The days a reform skipped,
// such as 3 to 13 September 1752 in Britain, were never dates.

#include "DateRules.h"
#include "JulianCalendar.h"
#include "Weekday.h"

#include <cstdint>
#include <optional>

namespace orvalen {

// The first Gregorian day anywhere: Friday 15 October 1582, after Thursday
// 4 October 1582 (Julian) in Rome.
inline constexpr DateEntry kEarliestReform{15, 10, 1582};

namespace detail {
// Dates compared as the triples they are written as, year first.
constexpr bool IsBefore(const DateEntry& a, const DateEntry& b) noexcept
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    return a.day < b.day;
}

// Only for a valid date in a year above zero, counted as JulianDayCount counts.
constexpr std::int64_t GregorianDayCount(const DateEntry& date) noexcept
{
    const auto yearsBefore = static_cast<std::uint32_t>(date.year - 1);
    // LeapYearsThrough counts year 0 too, which is not before year 1.
    return 365 * std::int64_t{yearsBefore} + LeapYearsThrough(yearsBefore) - 1
        + DayOfYear(date.year, date.month, date.day);
}

// The Julian date of the day before a Gregorian one: from 1582 on, the Julian
// calendar writes the same day at most a few months earlier, so stepping back
// from the same triple soon meets it.
constexpr DateEntry JulianDateBefore(const DateEntry& gregorian) noexcept
{
    const std::int64_t target = GregorianDayCount(gregorian) - 1;
    // Every Gregorian date is also a Julian one: the Julian leap years are a superset.
    DateEntry date = gregorian;
    for (std::int64_t count = JulianDayCount(date.year, date.month, date.day); count > target; --count) {
        if (--date.day == 0) {
            if (--date.month == 0) {
                date.month = 12;
                --date.year;
            }
            date.day = JulianMonthLength(date.year, date.month);
        }
    }
    return date;
}
} // namespace detail

class CalendarReform {
public:
    // The window's calendar, years below zero included, as ComputeWeekday reads it.
    static constexpr CalendarReform ProlepticGregorian() noexcept { return CalendarReform(Kind::Gregorian, {}, {}); }
    static constexpr CalendarReform JulianThroughout() noexcept { return CalendarReform(Kind::Julian, {}, {}); }

    // Nothing for a first Gregorian day that is no date or comes before kEarliestReform.
    static constexpr std::optional<CalendarReform> WithFirstGregorianDay(const DateEntry& first) noexcept
    {
        if (!DateIsValid(first.year, first.month, first.day) || detail::IsBefore(first, kEarliestReform))
            return std::nullopt;
        return CalendarReform(Kind::Switch, first, detail::JulianDateBefore(first));
    }

    constexpr bool IsProlepticGregorian() const noexcept { return kind_ == Kind::Gregorian; }
    constexpr bool IsJulianThroughout() const noexcept { return kind_ == Kind::Julian; }
    // Only with a reform: its first Gregorian day, and the Julian day before it.
    constexpr DateEntry FirstGregorianDay() const noexcept { return firstGregorian_; }
    constexpr DateEntry LastJulianDay() const noexcept { return lastJulian_; }

    // The weekday code, in the order ComputeWeekday would give for the same year.
    constexpr Weekday WeekdayOf(std::int32_t day, std::int32_t month, std::int32_t year) const noexcept
    {
        switch (kind_) {
        case Kind::Gregorian:
            return ComputeWeekday(day, month, year);
        case Kind::Julian:
            return ComputeJulianWeekday(day, month, year);
        case Kind::Switch:
            break;
        }
        // An impossible triple falls on one side or the other and is turned
        // down there: 31 September is past 30 September, as 32 March is.
        const DateEntry date{day, month, year};
        if (!detail::IsBefore(date, firstGregorian_))
            return ComputeWeekday(day, month, year);
        if (detail::IsBefore(lastJulian_, date))
            return {kInvalidDateCode, DayOrder::Forward};  // a skipped day; the year is above zero
        return ComputeJulianWeekday(day, month, year);
    }

    constexpr Weekday WeekdayOf(const DateEntry& date) const noexcept
    {
        return WeekdayOf(date.day, date.month, date.year);
    }

private:
    enum class Kind { Gregorian, Julian, Switch };

    constexpr CalendarReform(Kind kind, DateEntry firstGregorian, DateEntry lastJulian) noexcept
        : kind_(kind), firstGregorian_(firstGregorian), lastJulian_(lastJulian)
    {
    }

    Kind kind_;
    DateEntry firstGregorian_;
    DateEntry lastJulian_;
};

} // namespace orvalen
