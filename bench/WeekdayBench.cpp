// ComputeWeekday against the literal leap count it replaces and against
// std::chrono. Every benchmark reports the time of one call per iteration.

#include "bench/BenchDates.h"
#include "bench/LiteralLeapCount.h"
#include "engine/CalendarReform.h"
#include "engine/Weekday.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace orvalen;
using namespace orvalen::bench;

constexpr std::size_t kDateCount = 4096;
constexpr std::size_t kIndexMask = kDateCount - 1;

const std::vector<BenchDate>& MixedDates()
{
    static const std::vector<BenchDate> dates = RandomDates(kDateCount, YearRange::WithNegatives);
    return dates;
}

const std::vector<BenchDate>& PositiveDates()
{
    static const std::vector<BenchDate> dates = RandomDates(kDateCount, YearRange::PositiveOnly);
    return dates;
}

// 0 = Sunday ... 6 = Saturday, or -1 for no date, as chrono encodes it.
int ChronoWeekday(const BenchDate& date) noexcept
{
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    if (!ymd.ok())
        return -1;
    return static_cast<int>(weekday{sys_days{ymd}}.c_encoding());
}

int ChronoEncoding(Weekday weekday) noexcept
{
    // Codes 2..8 going forwards are Saturday..Friday.
    constexpr int kForward[9] = {-1, -1, 6, 0, 1, 2, 3, 4, 5};
    return weekday.order == DayOrder::Forward ? kForward[weekday.code] : -2;
}

// A benchmark that disagrees with the engine measures the wrong thing.
bool ChronoAgreesOnPositiveDates()
{
    for (const BenchDate& date : PositiveDates()) {
        if (ChronoWeekday(date) != ChronoEncoding(ComputeWeekday(date.day, date.month, date.year)))
            return false;
    }
    return true;
}

bool LiteralAgreesOnMixedDates()
{
    for (const BenchDate& date : MixedDates()) {
        if (ComputeWeekdayLiteral(date.day, date.month, date.year) != ComputeWeekday(date.day, date.month, date.year))
            return false;
    }
    return true;
}

void BM_ComputeWeekday_MixedDates(benchmark::State& state)
{
    const BenchDate* const dates = MixedDates().data();
    std::size_t i = 0;
    for (auto _ : state) {
        const BenchDate& date = dates[i++ & kIndexMask];
        benchmark::DoNotOptimize(ComputeWeekday(date.day, date.month, date.year));
    }
}
BENCHMARK(BM_ComputeWeekday_MixedDates);

// The same dates read in the Julian calendar, and across the British reform
// of 1752 (Julian before it, Gregorian from it), as orvalen-weekday --reform does.
void BM_ComputeJulianWeekday_MixedDates(benchmark::State& state)
{
    const BenchDate* const dates = MixedDates().data();
    std::size_t i = 0;
    for (auto _ : state) {
        const BenchDate& date = dates[i++ & kIndexMask];
        benchmark::DoNotOptimize(ComputeJulianWeekday(date.day, date.month, date.year));
    }
}
BENCHMARK(BM_ComputeJulianWeekday_MixedDates);

void BM_Reform1752_MixedDates(benchmark::State& state)
{
    const CalendarReform reform = *CalendarReform::withFirstGregorianDay({14, 9, 1752});
    const BenchDate* const dates = MixedDates().data();
    std::size_t i = 0;
    for (auto _ : state) {
        const BenchDate& date = dates[i++ & kIndexMask];
        benchmark::DoNotOptimize(reform.weekdayOf(date.day, date.month, date.year));
    }
}
BENCHMARK(BM_Reform1752_MixedDates);

void BM_ComputeWeekday_PositiveDates(benchmark::State& state)
{
    const BenchDate* const dates = PositiveDates().data();
    std::size_t i = 0;
    for (auto _ : state) {
        const BenchDate& date = dates[i++ & kIndexMask];
        benchmark::DoNotOptimize(ComputeWeekday(date.day, date.month, date.year));
    }
}
BENCHMARK(BM_ComputeWeekday_PositiveDates);

void BM_ChronoWeekday_PositiveDates(benchmark::State& state)
{
    if (!ChronoAgreesOnPositiveDates()) {
        state.SkipWithError("std::chrono and ComputeWeekday disagree on the dates");
        return;
    }
    const BenchDate* const dates = PositiveDates().data();
    std::size_t i = 0;
    for (auto _ : state) {
        const BenchDate& date = dates[i++ & kIndexMask];
        benchmark::DoNotOptimize(ChronoWeekday(date));
    }
}
BENCHMARK(BM_ChronoWeekday_PositiveDates);

// The year goes through DoNotOptimize on every pass, so the compiler must
// assume it changed and cannot hoist the computation out of the loop.
void BM_ComputeWeekday_AtYear(benchmark::State& state)
{
    std::int32_t year = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(year);
        benchmark::DoNotOptimize(ComputeWeekday(15, 3, year));
    }
}
BENCHMARK(BM_ComputeWeekday_AtYear)->Arg(1985)->Arg(99999)->Arg(-9999);

void BM_LiteralLeapCount_AtYear(benchmark::State& state)
{
    if (!LiteralAgreesOnMixedDates()) {
        state.SkipWithError("the literal count and ComputeWeekday disagree on the dates");
        return;
    }
    std::int32_t year = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(year);
        benchmark::DoNotOptimize(ComputeWeekdayLiteral(15, 3, year));
    }
}
BENCHMARK(BM_LiteralLeapCount_AtYear)->Arg(1985)->Arg(99999)->Arg(-9999);

} // namespace

BENCHMARK_MAIN();
