#pragma once
// Which calendar a date is read in: the proleptic Gregorian one throughout,
// the Julian one throughout, or the Julian one until a reform and the
// Gregorian one from the reform's first day on. The days a reform skipped,
// such as 3 to 13 September 1752 in Britain, were never dates.

#include "engine/DateRules.h"
#include "engine/JulianCalendar.h"
#include "engine/Weekday.h"

#include <cstdint>
#include <optional>

namespace orvalen {

// The first Gregorian day anywhere: Friday 15 October 1582, after Thursday
// 4 October 1582 (Julian) in Rome.
inline constexpr DateEntry kEarliestReform{15, 10, 1582};
inline constexpr DateEntry kEarliestLastJulianDay{4, 10, 1582};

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

// The Gregorian date of a day count from 1 (1 January 1) on, in closed form
// (after Howard Hinnant's civil_from_days): a Julian date in a year near the
// int32 limit lies millions of days from the same Gregorian triple, too far
// to step. The year is wider than an int32, as the day after such a date may be.
struct WideDate {
    std::int64_t day = 0;
    std::int64_t month = 0;
    std::int64_t year = 0;
};

constexpr WideDate GregorianDateOfDayCount(std::int64_t dayCount) noexcept
{
    // Days since 1 March of year 0, so that the leap day ends each counted year.
    const std::int64_t sinceMarch = dayCount + 305;
    const std::int64_t era = sinceMarch / 146097;
    const std::int64_t dayOfEra = sinceMarch - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    return {day, month, era * 400 + yearOfEra + (month <= 2 ? 1 : 0)};
}

// The Gregorian date of the day after a Julian one, for a Julian date from
// 2 January 1 on; nothing when its year is beyond the int32 range.
constexpr std::optional<DateEntry> GregorianDateAfter(const DateEntry& julian) noexcept
{
    const WideDate after = GregorianDateOfDayCount(JulianDayCount(julian.year, julian.month, julian.day) + 1);
    if (after.year > INT32_MAX)
        return std::nullopt;
    return DateEntry{static_cast<std::int32_t>(after.day), static_cast<std::int32_t>(after.month),
                     static_cast<std::int32_t>(after.year)};
}
} // namespace detail

class CalendarReform {
public:
    // The window's calendar, years below zero included, as ComputeWeekday reads it.
    static constexpr CalendarReform prolepticGregorian() noexcept { return CalendarReform(Kind::Gregorian, {}, {}); }
    static constexpr CalendarReform julianThroughout() noexcept { return CalendarReform(Kind::Julian, {}, {}); }

    // Nothing for a first Gregorian day that is no date or comes before kEarliestReform.
    static constexpr std::optional<CalendarReform> withFirstGregorianDay(const DateEntry& first) noexcept
    {
        if (!DateIsValid(first.year, first.month, first.day) || detail::IsBefore(first, kEarliestReform))
            return std::nullopt;
        return CalendarReform(Kind::Switch, first, detail::JulianDateBefore(first));
    }

    // The same reform named by its last Julian day, as many tables list it.
    // Nothing for a Julian date that is no date or comes before
    // kEarliestLastJulianDay, or whose next day is past the int32 years.
    static constexpr std::optional<CalendarReform> withLastJulianDay(const DateEntry& last) noexcept
    {
        if (!JulianDateIsValid(last.year, last.month, last.day) || detail::IsBefore(last, kEarliestLastJulianDay))
            return std::nullopt;
        const std::optional<DateEntry> first = detail::GregorianDateAfter(last);
        if (!first)
            return std::nullopt;
        return CalendarReform(Kind::Switch, *first, last);
    }

    constexpr bool isProlepticGregorian() const noexcept { return m_kind == Kind::Gregorian; }
    constexpr bool isJulianThroughout() const noexcept { return m_kind == Kind::Julian; }
    // Only with a reform: its first Gregorian day, and the Julian day before it.
    constexpr DateEntry firstGregorianDay() const noexcept { return m_firstGregorian; }
    constexpr DateEntry lastJulianDay() const noexcept { return m_lastJulian; }

    // The weekday code, in the order ComputeWeekday would give for the same year.
    constexpr Weekday weekdayOf(std::int32_t day, std::int32_t month, std::int32_t year) const noexcept
    {
        switch (m_kind) {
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
        if (!detail::IsBefore(date, m_firstGregorian))
            return ComputeWeekday(day, month, year);
        if (detail::IsBefore(m_lastJulian, date))
            return {kInvalidDateCode, DayOrder::Forward};  // a skipped day; the year is above zero
        return ComputeJulianWeekday(day, month, year);
    }

    constexpr Weekday weekdayOf(const DateEntry& date) const noexcept
    {
        return weekdayOf(date.day, date.month, date.year);
    }

private:
    enum class Kind { Gregorian, Julian, Switch };

    constexpr CalendarReform(Kind kind, DateEntry firstGregorian, DateEntry lastJulian) noexcept
        : m_kind(kind), m_firstGregorian(firstGregorian), m_lastJulian(lastJulian)
    {
    }

    Kind m_kind;
    DateEntry m_firstGregorian;
    DateEntry m_lastJulian;
};

} // namespace orvalen
