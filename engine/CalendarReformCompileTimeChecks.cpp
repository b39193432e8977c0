// Compile-time proof of the dates historians know across the reforms: a
// build that breaks them fails here, before any test runs.
#include "engine/CalendarReform.h"

namespace orvalen {
namespace {
// In Forward order Saturday is 2 and Wednesday to Friday are 6 to 8. The code alone does not name
// a day: in Backward order Thursday is 5.
constexpr Weekday kThursday{7, DayOrder::Forward};
constexpr Weekday kFriday{8, DayOrder::Forward};
constexpr Weekday kWednesday{6, DayOrder::Forward};
constexpr Weekday kSaturday{2, DayOrder::Forward};

constexpr CalendarReform ReformAt(std::int32_t day, std::int32_t month, std::int32_t year)
{
    // Dereferencing an empty optional is no constant expression, so a first day that is refused
    // stops the build here.
    return *CalendarReform::withFirstGregorianDay({day, month, year});
}

constexpr bool SameDate(const DateEntry& a, const DateEntry& b)
{
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

constexpr CalendarReform kJulian = CalendarReform::julianThroughout();
constexpr CalendarReform kRome = ReformAt(15, 10, 1582);
constexpr CalendarReform kBritain = ReformAt(14, 9, 1752);

static_assert(kJulian.weekdayOf(1, 1, 1) == kSaturday, "1 January 1 (Julian) is a Saturday");
// 1 BC is a Julian leap year: its 366 days are 52 weeks and 2 days, which lead from this Thursday
// to the Saturday above.
static_assert(kJulian.weekdayOf(1, 1, -1) == Weekday{5, DayOrder::Backward}, "1 January 1 BC (Julian) is a Thursday");
static_assert(kRome.weekdayOf(4, 10, 1582) == kThursday && kRome.weekdayOf(15, 10, 1582) == kFriday);
static_assert(kRome.weekdayOf(5, 10, 1582).code == kInvalidDateCode);
static_assert(kRome.weekdayOf(14, 10, 1582).code == kInvalidDateCode);
static_assert(kBritain.weekdayOf(2, 9, 1752) == kWednesday && kBritain.weekdayOf(14, 9, 1752) == kThursday);
static_assert(kBritain.weekdayOf(3, 9, 1752).code == kInvalidDateCode);
static_assert(SameDate(kRome.lastJulianDay(), {4, 10, 1582}) && SameDate(kBritain.lastJulianDay(), {2, 9, 1752}));
// The calendars are 13 days apart in 1916, so JulianDateBefore takes 14 steps back from 14 April
// and crosses into March.
static_assert(SameDate(ReformAt(14, 4, 1916).lastJulianDay(), {31, 3, 1916}));
static_assert(SameDate(ReformAt(14, 2, 1918).lastJulianDay(), {31, 1, 1918}));
// Denmark and Norway: 18 February 1700 was followed by 1 March.
static_assert(SameDate(ReformAt(1, 3, 1700).lastJulianDay(), {18, 2, 1700}));
static_assert(!CalendarReform::withFirstGregorianDay({14, 10, 1582}));
// 1700 is a leap year in the Julian calendar but not in the Gregorian one, so this date fails
// DateIsValid although it is late enough.
static_assert(!CalendarReform::withFirstGregorianDay({29, 2, 1700}));
// The same reforms named by their last Julian day, as tables list them.
static_assert(SameDate(CalendarReform::withLastJulianDay({4, 10, 1582})->firstGregorianDay(), {15, 10, 1582}));
static_assert(SameDate(CalendarReform::withLastJulianDay({2, 9, 1752})->firstGregorianDay(), {14, 9, 1752}));
// Julian February 1700 has 29 days, yet the day after the 18th must come out as 1 March.
static_assert(SameDate(CalendarReform::withLastJulianDay({18, 2, 1700})->firstGregorianDay(), {1, 3, 1700}));
static_assert(CalendarReform::withLastJulianDay({2, 9, 1752})->weekdayOf(2, 9, 1752) == kWednesday);
static_assert(CalendarReform::withLastJulianDay({2, 9, 1752})->weekdayOf(3, 9, 1752).code == kInvalidDateCode);
static_assert(!CalendarReform::withLastJulianDay({3, 10, 1582}));
// Late enough, but 1701 is no leap year in either calendar.
static_assert(!CalendarReform::withLastJulianDay({29, 2, 1701}));
} // namespace
} // namespace orvalen
