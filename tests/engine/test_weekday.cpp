/*
 * Checks ComputeWeekday against worked values, against the run of the days, and at the ends of the
 * int32 range. A result is a code plus an order, and the same code names different days in the two
 * orders, so DayIndex first turns both into one index from Monday to Sunday. With that index,
 * tests can step from one date to the next by adding 1 modulo 7, even where the order changes
 * between year -1 and year 1. Dates that do not exist must give the invalid code, yet still carry
 * the order that goes with their year.
 */
#include "engine/Weekday.h"

#include <QTest>

#include <chrono>
#include <limits>

using namespace orvalen;

namespace {
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Weekday index 0 = Monday ... 6 = Sunday, as each code reads in each order.
// Indexed by code - 2.
constexpr int kForwardDay[7] = {5, 6, 0, 1, 2, 3, 4};
// Code 4 is Monday in forward order but Friday in backward order, so a code means nothing without
// its order.
constexpr int kBackwardDay[7] = {6, 5, 4, 3, 2, 1, 0};

int DayIndex(Weekday w)
{
    // Keeps the invalid code, 1, from indexing the tables at -1. Callers see -1, which no real
    // weekday has.
    if (w.code < 2 || w.code > 8)
        return -1;
    return w.order == DayOrder::Forward ? kForwardDay[w.code - 2] : kBackwardDay[w.code - 2];
}

int DayIndex(std::int32_t d, std::int32_t m, std::int32_t y)
{
    return DayIndex(ComputeWeekday(d, m, y));
}
} // namespace

class WeekdayTest : public QObject {
    Q_OBJECT
private slots:
    void workedValues_data();
    void workedValues();
    void consecutiveDatesGiveConsecutiveWeekdays();
    void int32Extremes_data();
    void int32Extremes();
    void extremeFieldsGiveTheInvalidCode_data();
    void extremeFieldsGiveTheInvalidCode();
};

void WeekdayTest::workedValues_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("backward");
    QTest::newRow("1.1.2000") << 1 << 1 << 2000 << 2 << false;
    QTest::newRow("29.2.2000") << 29 << 2 << 2000 << 5 << false;
    QTest::newRow("1.1.1") << 1 << 1 << 1 << 4 << false;
    QTest::newRow("15.3.1985") << 15 << 3 << 1985 << 8 << false;
    QTest::newRow("31.12.9999") << 31 << 12 << 9999 << 8 << false;
    QTest::newRow("1.1.99999 is a Friday") << 1 << 1 << 99999 << 8 << false;
    // Sunday in backward order, the day before 1.1.1, which is a Monday (forward code 4).
    QTest::newRow("31.12.-1") << 31 << 12 << -1 << 2 << true;
    QTest::newRow("1.1.-1") << 1 << 1 << -1 << 2 << true;
    // Three days running across a leap day: Friday, Saturday, Sunday. Backward codes fall 4, 3, 2
    // as the dates advance.
    QTest::newRow("28.2.-4") << 28 << 2 << -4 << 4 << true;
    QTest::newRow("29.2.-4") << 29 << 2 << -4 << 3 << true;
    QTest::newRow("1.3.-4") << 1 << 3 << -4 << 2 << true;
    QTest::newRow("29.2.-400") << 29 << 2 << -400 << 5 << true;
    QTest::newRow("1.1.-9999") << 1 << 1 << -9999 << 6 << true;
    QTest::newRow("29.2.1900 invalid") << 29 << 2 << 1900 << 1 << false;
    QTest::newRow("31.4.2001 invalid") << 31 << 4 << 2001 << 1 << false;
    QTest::newRow("1.13.2001 invalid") << 1 << 13 << 2001 << 1 << false;
    QTest::newRow("0.1.2001 invalid") << 0 << 1 << 2001 << 1 << false;
    // Forward order needs a year above 0, so year 0 reads backward although it has no valid date.
    QTest::newRow("year 0 invalid, backward") << 15 << 6 << 0 << 1 << true;
    QTest::newRow("29.2.-100 invalid, backward") << 29 << 2 << -100 << 1 << true;
}

void WeekdayTest::workedValues()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, code);
    QFETCH(bool, backward);
    // Goes through the DateEntry overload; the other tests pass day, month and year separately.
    const Weekday result = ComputeWeekday(DateEntry{day, month, year});
    QCOMPARE(result.code, code);
    QCOMPARE(result.order, backward ? DayOrder::Backward : DayOrder::Forward);
}

// Walks every day from 1 January -9999 to 31 December 99999 (31 December -1
// followed by 1 January 1): each valid day must be the weekday after the one
// before, and where std::chrono reaches (years 1..32767) it must agree.
void WeekdayTest::consecutiveDatesGiveConsecutiveWeekdays()
{
    using namespace std::chrono;
    int expected = DayIndex(1, 1, -9999);
    // A start of -1 would equal the index of an invalid first day and let it pass.
    QVERIFY(expected >= 0);
    for (std::int32_t year = -9999; year <= 99999; ++year) {
        // Skipped without touching expected, so 1 January 1 must follow 31 December -1 directly.
        if (year == 0)
            continue;
        for (std::int32_t month = 1; month <= 12; ++month) {
            // This length comes from the engine too; the independent check is the std::chrono
            // comparison further down.
            const int length = MonthLength(year, month);
            for (std::int32_t day = 1; day <= 31; ++day) {
                const Weekday w = ComputeWeekday(day, month, year);
                if (day > length) {
                    if (w.code != kInvalidDateCode)
                        QFAIL(qPrintable(QStringLiteral("%1.%2.%3 should be invalid").arg(day).arg(month).arg(year)));
                    // Leaves expected alone: after 28 February 2001, days 29 to 31 are passed over
                    // and 1 March takes the very next weekday.
                    continue;
                }
                if (DayIndex(w) != expected)
                    QFAIL(qPrintable(QStringLiteral("break at %1.%2.%3").arg(day).arg(month).arg(year)));
                if (year <= 32767) {
                    // The loop variables hide the std::chrono names year, month and day, so the
                    // types are written in full.
                    const auto ymd = std::chrono::year{year} / std::chrono::month{unsigned(month)} / std::chrono::day{unsigned(day)};
                    // iso_encoding runs from 1 for Monday to 7 for Sunday, one above the index
                    // used here. Years below 1 are not compared: std::chrono has a leap year 0,
                    // and its 366 days would shift the weekdays before it by two.
                    if (year > 0 && std::chrono::weekday{sys_days{ymd}}.iso_encoding() - 1 != unsigned(expected))
                        QFAIL(qPrintable(QStringLiteral("std::chrono disagrees at %1.%2.%3").arg(day).arg(month).arg(year)));
                }
                expected = (expected + 1) % 7;
            }
        }
    }
}

// At the ends of the int32 range the codes stay in range and the days still
// run on across a year boundary.
void WeekdayTest::int32Extremes_data()
{
    QTest::addColumn<int>("lastYear");
    // One below the maximum, so that the following year still fits in int32.
    QTest::newRow("top") << kMax - 1;
    QTest::newRow("bottom") << kMin;
}

void WeekdayTest::int32Extremes()
{
    QFETCH(int, lastYear);
    // Year -1 is followed by 1, not 0. The addition would overflow for int32 max, so no row may
    // use that as its last year.
    const std::int32_t nextYear = lastYear + 1 == 0 ? 1 : lastYear + 1;
    const int before = DayIndex(31, 12, lastYear);
    const int after = DayIndex(1, 1, nextYear);
    // Needed before the next comparison: with before at -1, (-1 + 1) % 7 is 0, and a Monday would
    // pass as its successor.
    QVERIFY(before >= 0);
    QCOMPARE(after, (before + 1) % 7);
    QCOMPARE(ComputeWeekday(kMin, kMin, kMin).code, kInvalidDateCode);
    QCOMPARE(ComputeWeekday(kMax, kMax, kMax).code, kInvalidDateCode);
}

// A day or month at either end of int32 must be turned away before it can
// index a month table, and the order still follows the year.
void WeekdayTest::extremeFieldsGiveTheInvalidCode_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("min day") << kMin << 1 << 2001;
    QTest::newRow("max day") << kMax << 1 << 2001;
    QTest::newRow("min month") << 1 << kMin << 2001;
    QTest::newRow("max month") << 1 << kMax << 2001;
    // Here the year is at an extreme as well, but int32 min is itself a valid year, so the day
    // alone makes the date invalid.
    QTest::newRow("min day, min year") << kMin << 12 << kMin;
    QTest::newRow("max day, max year") << kMax << 2 << kMax;
    QTest::newRow("min month, max year") << 1 << kMin << kMax;
    QTest::newRow("max month, min year") << 31 << kMax << kMin;
}

void WeekdayTest::extremeFieldsGiveTheInvalidCode()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    const Weekday result = ComputeWeekday(day, month, year);
    QCOMPARE(result.code, kInvalidDateCode);
    QCOMPARE(result.order, year > 0 ? DayOrder::Forward : DayOrder::Backward);
}

QTEST_APPLESS_MAIN(WeekdayTest)
#include "test_weekday.moc"
