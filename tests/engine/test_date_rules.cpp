/*
 * Checks the calendar rules of DateRules with QTest: leap years, valid dates, a date's position in
 * its year, and a closed-form count of leap years. Each _data slot fills a table, and QTest runs
 * the slot of the same name once per row, fetching the columns by name and comparing one call with
 * the expected value. The leap rule ignores the sign of the year and accepts 0, while the validity
 * rule turns year 0 away. The last slot has no table and sets the closed form against the leap
 * rule itself.
 */
#include "engine/DateRules.h"

#include <QTest>

#include <limits>

using namespace orvalen;

namespace {
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
} // namespace

class DateRulesTest : public QObject {
    Q_OBJECT
private slots:
    void leapYears_data();
    void leapYears();
    void validity_data();
    void validity();
    void dayOfYear_data();
    void dayOfYear();
    void leapYearsThrough_data();
    void leapYearsThrough();
    void closedFormMatchesCounting();
};

void DateRulesTest::leapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("1900") << 1900 << false;
    QTest::newRow("2001") << 2001 << false;
    QTest::newRow("1996") << 1996 << true;
    // The bare divisibility rule accepts 0, though no date in year 0 is valid. LeapYearsThrough
    // counts on this answer, since its count starts at 0.
    QTest::newRow("0 passes the test") << 0 << true;
    QTest::newRow("-4") << -4 << true;
    QTest::newRow("-100") << -100 << false;
    QTest::newRow("-400") << -400 << true;
    QTest::newRow("-104") << -104 << true;
    // 657 centuries, and 657 is not a multiple of 4, so not leap. Cut to 16 bits the year would be
    // 164, which is leap, so a narrowed year shows up here.
    QTest::newRow("65700") << 65700 << false;
    // The magnitude 2147483648 does not fit in int32, so the year cannot be negated in that type.
    // It divides by 4 and not by 100, hence leap.
    QTest::newRow("int32 min, magnitude 2^31") << kMin << true;
    QTest::newRow("int32 max") << kMax << false;
    QTest::newRow("-2147483600") << -2147483600 << true;
}

void DateRulesTest::leapYears()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(YearIsLeap(year), leap);
}

void DateRulesTest::validity_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("valid");
    QTest::newRow("29.2.2000") << 29 << 2 << 2000 << true;
    QTest::newRow("29.2.1900") << 29 << 2 << 1900 << false;
    QTest::newRow("29.2.2001") << 29 << 2 << 2001 << false;
    QTest::newRow("29.2.-4") << 29 << 2 << -4 << true;
    QTest::newRow("29.2.-400") << 29 << 2 << -400 << true;
    QTest::newRow("29.2.-100") << 29 << 2 << -100 << false;
    QTest::newRow("1.1.0") << 1 << 1 << 0 << false;
    QTest::newRow("garbage in year 0") << 99 << 99 << 0 << false;
    QTest::newRow("day 0") << 0 << 1 << 2001 << false;
    QTest::newRow("negative day") << -5 << 1 << 2001 << false;
    QTest::newRow("month 0") << 1 << 0 << 2001 << false;
    QTest::newRow("month 13") << 1 << 13 << 2001 << false;
    QTest::newRow("negative month") << 1 << -3 << 2001 << false;
    QTest::newRow("31 April") << 31 << 4 << 2001 << false;
    QTest::newRow("31 June") << 31 << 6 << 2001 << false;
    QTest::newRow("31 September") << 31 << 9 << 2001 << false;
    QTest::newRow("31 November") << 31 << 11 << 2001 << false;
    QTest::newRow("31 December 1") << 31 << 12 << 1 << true;
    QTest::newRow("31 December -1") << 31 << 12 << -1 << true;
    QTest::newRow("29.2.65700") << 29 << 2 << 65700 << false;
    QTest::newRow("int32 extremes") << kMin << kMin << kMin << false;
    QTest::newRow("int32 max day") << kMax << 1 << 1 << false;
    QTest::newRow("int32 max month") << 1 << kMax << 1 << false;
    // Apart from 0 the year has no bounds: both ends of int32 hold valid dates.
    QTest::newRow("1.1.int32 min") << 1 << 1 << kMin << true;
    QTest::newRow("31.12.int32 max") << 31 << 12 << kMax << true;
    QTest::newRow("int32 min day") << kMin << 3 << 2001 << false;
    QTest::newRow("int32 min month") << 1 << kMin << 2001 << false;
    QTest::newRow("int32 max day in February of int32 min") << kMax << 2 << kMin << false;
    QTest::newRow("int32 max month of int32 max") << 1 << kMax << kMax << false;
}

void DateRulesTest::validity()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(bool, valid);
    // The table lists day, month, year, but the call takes the year first. All three are ints, so
    // a swapped order would still compile.
    QCOMPARE(DateIsValid(year, month, day), valid);
}

void DateRulesTest::dayOfYear_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("position");
    // 31 + 28 + 1 = 60; in a leap year February adds one more, giving 61.
    QTest::newRow("1 March common") << 1 << 3 << 2001 << 60;
    QTest::newRow("1 March leap") << 1 << 3 << 2000 << 61;
    QTest::newRow("31 December leap") << 31 << 12 << 2000 << 366;
    QTest::newRow("31 December common") << 31 << 12 << 2001 << 365;
    QTest::newRow("1 March -4") << 1 << 3 << -4 << 61;
    QTest::newRow("29 February leap") << 29 << 2 << 2000 << 60;
    QTest::newRow("15 March 1985") << 15 << 3 << 1985 << 74;
}

void DateRulesTest::dayOfYear()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, position);
    QCOMPARE(DayOfYear(year, month, day), position);
}

void DateRulesTest::leapYearsThrough_data()
{
    QTest::addColumn<quint32>("n");
    QTest::addColumn<quint32>("count");
    // Year 0 is counted, so the result starts at 1. The casts are needed because QTest wants each
    // value in exactly the column's type.
    QTest::newRow("0") << quint32(0) << quint32(1);
    QTest::newRow("3") << quint32(3) << quint32(1);
    QTest::newRow("4") << quint32(4) << quint32(2);
    // 0, 4, ..., 96 make 25, as 100 itself is not leap. By division: 100/4 - 100/100 + 100/400 + 1
    // = 25.
    QTest::newRow("100") << quint32(100) << quint32(25);
    QTest::newRow("400") << quint32(400) << quint32(98);
    QTest::newRow("1985") << quint32(1985) << quint32(482);
    QTest::newRow("1999") << quint32(1999) << quint32(485);
    QTest::newRow("2000") << quint32(2000) << quint32(486);
    // The magnitude of int32 min, the reason the column is unsigned: 536870912 - 21474836 +
    // 5368709 + 1 = 520764786.
    QTest::newRow("2^31") << quint32(2147483648u) << quint32(520764786);
}

void DateRulesTest::leapYearsThrough()
{
    QFETCH(quint32, n);
    QFETCH(quint32, count);
    QCOMPARE(LeapYearsThrough(n), count);
}

// The closed form must agree with counting year by year, as the rule is stated.
void DateRulesTest::closedFormMatchesCounting()
{
    std::uint32_t counted = 0;
    for (std::uint32_t n = 0; n <= 100000; ++n) {
        // Add year n before comparing, since the count includes n itself. At n = 0 the total is
        // already 1.
        counted += YearIsLeap(std::int32_t(n)) ? 1 : 0;
        if (LeapYearsThrough(n) != counted)
            QFAIL(qPrintable(QStringLiteral("differs at n = %1").arg(n)));
    }
}

QTEST_APPLESS_MAIN(DateRulesTest)
#include "test_date_rules.moc"
