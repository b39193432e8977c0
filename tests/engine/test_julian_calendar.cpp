// The Julian calendar against the Julian Day Number as astronomers reckon it
// (Meeus, Astronomical Algorithms, ch. 7), written here in exact integers.

#include "engine/JulianCalendar.h"

#include <QTest>

#include <limits>
#include <random>

using namespace orvalen;

namespace {
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Julian Day Number 2299160, Julian 4 October 1582, is day 577735 of JulianDayCount.
constexpr std::int64_t kJulianDayOfDayZero = 1721425;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Meeus: JD = INT(365.25 (Y + 4716)) + INT(30.6001 (M + 1)) + D + B - 1524.5
// with B = 0 in the Julian calendar, January and February counted as months
// 13 and 14 of the year before, and Y the astronomers' year (1 BC is 0).
// INT is a floor here, so it holds for every year; the result is the day
// number at noon, an integer.
std::int64_t MeeusJulianDayNumber(std::int32_t day, std::int32_t month, std::int32_t year)
{
    std::int64_t y = year < 0 ? std::int64_t{year} + 1 : year;
    std::int64_t m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    return FloorDiv(1461 * (y + 4716), 4) + FloorDiv(306001 * (m + 1), 10000) + day - 1524;
}

// 0 = Monday ... 6 = Sunday: the Julian Day Number's own count, day 0 a Monday.
int DayIndexOfJulianDayNumber(std::int64_t jdn)
{
    return static_cast<int>(jdn - 7 * FloorDiv(jdn, 7));
}

// The same index read from a code in its order; -1 for the invalid date.
int DayIndex(Weekday w)
{
    constexpr int kForwardDay[7] = {5, 6, 0, 1, 2, 3, 4};   // codes 2..8: Saturday..Friday
    constexpr int kBackwardDay[7] = {6, 5, 4, 3, 2, 1, 0};  // codes 2..8: Sunday..Monday
    if (w.code < 2 || w.code > 8)
        return -1;
    return w.order == DayOrder::Forward ? kForwardDay[w.code - 2] : kBackwardDay[w.code - 2];
}

QString Text(std::int32_t day, std::int32_t month, std::int32_t year)
{
    return QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year);
}

// Empty when the engine and Meeus agree on the date's day number and weekday,
// and the code is read in the order of the year.
QString Disagreement(std::int32_t day, std::int32_t month, std::int32_t year)
{
    const std::int64_t jdn = MeeusJulianDayNumber(day, month, year);
    const std::int64_t count = JulianDayCount(year, month, day);
    if (count + kJulianDayOfDayZero != jdn)
        return QStringLiteral("%1: day count %2, Meeus %3").arg(Text(day, month, year)).arg(count).arg(jdn);
    const Weekday w = ComputeJulianWeekday(day, month, year);
    if (w.order != (year > 0 ? DayOrder::Forward : DayOrder::Backward))
        return Text(day, month, year) + ": order does not follow the year";
    if (DayIndex(w) != DayIndexOfJulianDayNumber(jdn))
        return QStringLiteral("%1: weekday %2, Meeus %3").arg(Text(day, month, year)).arg(DayIndex(w))
            .arg(DayIndexOfJulianDayNumber(jdn));
    return {};
}
} // namespace

class JulianCalendarTest : public QObject {
    Q_OBJECT
private slots:
    void leapYears_data();
    void leapYears();
    void knownDays_data();
    void knownDays();
    void everyDayOfTenThousandYearsMatchesMeeus();
    void randomDatesOverInt32MatchMeeus();
    void invalidDates_data();
    void invalidDates();
};

// Historians' numbering: 1 BC is -1 and leap, and so is every fourth year back.
void JulianCalendarTest::leapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    QTest::newRow("4") << 4 << true;
    QTest::newRow("1900, a century") << 1900 << true;
    QTest::newRow("1700, a century") << 1700 << true;
    QTest::newRow("2001") << 2001 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("-1, 1 BC") << -1 << true;
    QTest::newRow("-5, 5 BC") << -5 << true;
    QTest::newRow("-9, 9 BC") << -9 << true;
    QTest::newRow("-45, 45 BC") << -45 << true;
    QTest::newRow("-4: leap in the window, not here") << -4 << false;
    QTest::newRow("-2") << -2 << false;
    QTest::newRow("-100") << -100 << false;
    QTest::newRow("-101") << -101 << true;
    QTest::newRow("int32 max") << kMax << false;
    QTest::newRow("int32 max - 3") << kMax - 3 << true;
    QTest::newRow("int32 min, 2^31 BC") << kMin << false;
    QTest::newRow("int32 min + 3") << kMin + 3 << true;
}

void JulianCalendarTest::leapYears()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(JulianYearIsLeap(year), leap);
    QCOMPARE(JulianDateIsValid(year, 2, 29), leap);
    QCOMPARE(JulianMonthLength(year, 2), leap ? 29 : 28);
}

// Day numbers found in the tables, not from a formula.
void JulianCalendarTest::knownDays_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<qint64>("julianDayNumber");
    QTest::addColumn<int>("dayIndex");  // 0 = Monday
    QTest::newRow("1.1.-4713, Julian day 0") << 1 << 1 << -4713 << qint64(0) << 0;
    QTest::newRow("1.1.1") << 1 << 1 << 1 << qint64(1721424) << 5;
    QTest::newRow("31.12.-1, the day before") << 31 << 12 << -1 << qint64(1721423) << 4;
    QTest::newRow("29.2.-1, 1 BC is leap") << 29 << 2 << -1 << qint64(1721117) << 6;
    QTest::newRow("4.10.1582, the last Julian day in Rome") << 4 << 10 << 1582 << qint64(2299160) << 3;
    QTest::newRow("29.2.1900, no Gregorian date") << 29 << 2 << 1900 << qint64(2415092) << 1;
    QTest::newRow("1.1.2000") << 1 << 1 << 2000 << qint64(2451558) << 4;
}

void JulianCalendarTest::knownDays()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(qint64, julianDayNumber);
    QFETCH(int, dayIndex);
    QCOMPARE(MeeusJulianDayNumber(day, month, year), julianDayNumber);
    QCOMPARE(JulianDayCount(year, month, day) + kJulianDayOfDayZero, julianDayNumber);
    QCOMPARE(DayIndex(ComputeJulianWeekday(day, month, year)), dayIndex);
}

// Every triple of years -5000..5000, month 1..12, day 1..31: the valid ones
// agree with Meeus and follow each other day by day, across 1 BC into 1 AD.
void JulianCalendarTest::everyDayOfTenThousandYearsMatchesMeeus()
{
    std::int64_t expected = MeeusJulianDayNumber(1, 1, -5000);
    int validDays = 0;
    for (std::int32_t year = -5000; year <= 5000; ++year) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            for (std::int32_t day = 1; day <= 31; ++day) {
                if (!JulianDateIsValid(year, month, day)) {
                    if (ComputeJulianWeekday(day, month, year).code != kInvalidDateCode)
                        QFAIL(qPrintable(Text(day, month, year) + " should be invalid"));
                    continue;
                }
                if (const QString wrong = Disagreement(day, month, year); !wrong.isEmpty())
                    QFAIL(qPrintable(wrong));
                if (MeeusJulianDayNumber(day, month, year) != expected)
                    QFAIL(qPrintable("a day missed or repeated at " + Text(day, month, year)));
                ++expected;
                ++validDays;
            }
        }
    }
    // 10000 years of 365.25 days, 2500 of them leap (1 BC, 5 BC, ... and 4, 8, ..., 5000).
    QCOMPARE(validDays, 10000 * 365 + 2500);
}

// Years over the whole int32 range, days biased towards the ends of months
// and 29 February, including the days just past them.
void JulianCalendarTest::randomDatesOverInt32MatchMeeus()
{
    std::mt19937 random(20261215u);
    const auto below = [&random](std::uint32_t bound) { return static_cast<std::int32_t>(random() % bound); };
    int checked = 0;
    for (int i = 0; i < 2000000; ++i) {
        std::int32_t year = static_cast<std::int32_t>(random());
        if (i % 2 == 0)
            year = below(40001) - 20000;  // half of them near year 1
        const std::int32_t month = i % 5 == 0 ? 2 : 1 + below(12);
        const std::int32_t day = i % 3 == 0 ? 28 + below(4) : 1 + below(31);
        if (!JulianDateIsValid(year, month, day)) {
            const bool pastTheMonth = year != 0 && day > JulianMonthLength(year, month);
            if (!pastTheMonth && year != 0)
                QFAIL(qPrintable(Text(day, month, year) + " turned down though inside its month"));
            if (ComputeJulianWeekday(day, month, year).code != kInvalidDateCode)
                QFAIL(qPrintable(Text(day, month, year) + " should be invalid"));
            continue;
        }
        if (const QString wrong = Disagreement(day, month, year); !wrong.isEmpty())
            QFAIL(qPrintable(wrong));
        ++checked;
    }
    QVERIFY2(checked > 1500000, qPrintable(QString::number(checked)));
    // The very ends, where a 32-bit count would have overflowed.
    for (const auto& [day, month, year] : {std::array{31, 12, kMax}, std::array{1, 1, kMin}, std::array{29, 2, kMin + 3}}) {
        if (const QString wrong = Disagreement(day, month, year); !wrong.isEmpty())
            QFAIL(qPrintable(wrong));
    }
}

void JulianCalendarTest::invalidDates_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("year 0") << 1 << 1 << 0;
    QTest::newRow("29.2.-4") << 29 << 2 << -4;
    QTest::newRow("29.2.2001") << 29 << 2 << 2001;
    QTest::newRow("30.2.1900") << 30 << 2 << 1900;
    QTest::newRow("31.4.1582") << 31 << 4 << 1582;
    QTest::newRow("day 0") << 0 << 1 << 1;
    QTest::newRow("month 13") << 1 << 13 << 1;
    QTest::newRow("month 0, year below zero") << 1 << 0 << -1;
    QTest::newRow("int32 min everywhere") << kMin << kMin << kMin;
    QTest::newRow("int32 max everywhere") << kMax << kMax << kMax;
}

void JulianCalendarTest::invalidDates()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QVERIFY(!JulianDateIsValid(year, month, day));
    const Weekday w = ComputeJulianWeekday(day, month, year);
    QCOMPARE(w.code, kInvalidDateCode);
    QCOMPARE(w.order, year > 0 ? DayOrder::Forward : DayOrder::Backward);
}

QTEST_APPLESS_MAIN(JulianCalendarTest)
#include "test_julian_calendar.moc"
