/*
 * Draws valid dates from one fixed-seed generator and spoils a single field in about one in ten,
 * so the order of the draws determines the whole set.
 */
#include "bench/BenchDates.h"

#include "engine/DateRules.h"

#include <random>

namespace orvalen::bench {

std::vector<BenchDate> RandomDates(std::size_t count, YearRange range)
{
    // mt19937's sequence is fixed by the standard, unlike the distributions,
    // so plain remainders keep the dates the same on every library.
    std::mt19937 random(20240611u);
    const auto below = [&random](std::uint32_t bound) { return static_cast<std::int32_t>(random() % bound); };

    std::vector<BenchDate> dates;
    dates.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // One draw settles both: 0..14 may negate the year and 90..99 spoil the date, so no
        // spoiled date has a negative year.
        const std::int32_t kind = below(100);
        BenchDate date;
        date.year = 1 + below(9999);
        if (range == YearRange::WithNegatives && kind < 15)
            date.year = -date.year;
        date.month = 1 + below(12);
        const std::int32_t length = MonthLength(date.year, date.month);
        date.day = 1 + below(static_cast<std::uint32_t>(length));

        if (kind >= 90) {
            switch (below(4)) {
            // A 28-day month gives 29..40, a 31-day one 32..40.
            case 0: date.day = length + 1 + below(40 - length); break;
            case 1: date.day = 0; break;
            case 2: date.month = below(2) == 0 ? 0 : 13 + below(28); break;
            default:
                // Year 0 is outside PositiveOnly, so there the first day past the month's end is
                // used.
                if (range == YearRange::WithNegatives)
                    date.year = 0;
                else
                    date.day = length + 1;
                break;
            }
        }
        dates.push_back(date);
    }
    return dates;
}

} // namespace orvalen::bench
