// Compile-time proof of the calendar's anchor points: a build that breaks
// them fails here, before any test runs.
#include "engine/Weekday.h"

#include <limits>

namespace orvalen {
namespace {
constexpr bool Gives(std::int32_t d, std::int32_t m, std::int32_t y, WeekdayCode code, DayOrder order)
{
    return ComputeWeekday(d, m, y) == Weekday{code, order};
}

static_assert(Gives(1, 1, 1, 4, DayOrder::Forward), "1 January 1 is a Monday");
static_assert(Gives(15, 3, 1985, 8, DayOrder::Forward), "15 March 1985 is a Friday");
static_assert(Gives(31, 12, -1, 2, DayOrder::Backward), "31 December -1 is a Sunday");
static_assert(Gives(1, 1, 0, kInvalidDateCode, DayOrder::Backward), "year 0 never exists");
static_assert(ComputeWeekday(std::numeric_limits<std::int32_t>::min(), 2, std::numeric_limits<std::int32_t>::min()).order
              == DayOrder::Backward);
} // namespace
} // namespace orvalen
