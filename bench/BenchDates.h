#pragma once
// Reproducible sets of dates to feed the benchmarks at run time, so no
// compiler can fold the constexpr computation away.

#include <cstdint>
#include <vector>

namespace orvalen::bench {

struct BenchDate {
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
};

enum class YearRange {
    PositiveOnly,    // years 1..9999: what std::chrono and GNU date can also take
    WithNegatives,   // also years -9999..-1 and year 0
};

// About nine in ten dates are valid; the rest miss by a day, a month or (with
// negatives) year 0. Days and months stay within 0..40, so every invalid one
// is still representable in std::chrono's day and month types.
// count must be a power of two, so callers can wrap an index with a mask.
std::vector<BenchDate> RandomDates(std::size_t count, YearRange range);

} // namespace orvalen::bench
