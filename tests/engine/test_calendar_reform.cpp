// Dates read across a calendar reform: Julian before its first Gregorian day,
// Gregorian from it, and the days between never were.

#include "engine/CalendarReform.h"

#include <QTest>

#include <limits>
#include <random>

using namespace orvalen;

namespace {
// The ends of the int32 range, where arithmetic on a day, month or year would overflow first.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Monday is 0 and Sunday 6, so (day + 1) % 7 gives the next weekday; daysRunOnAcrossTheReform
// counts on this order. NoDay lies outside 0..6 and so never equals a weekday.
enum Day { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday, NoDay = -1 };

// Codes 2..8 going forwards are Saturday..Friday, backwards Sunday..Monday.
int DayOf(Weekday w)
{
    // Indexed by code - 2. The same code means different days in the two orders: code 4 is Monday
    // going forwards but Friday going backwards.
    constexpr int kForwardDay[7] = {Saturday, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday};
    constexpr int kBackwardDay[7] = {Sunday, Saturday, Friday, Thursday, Wednesday, Tuesday, Monday};
    // Keeps the index within 0..6. A code outside 2..8 becomes NoDay whatever the order says,
    // which is how the tests see a date that has no weekday.
    if (w.code < 2 || w.code > 8)
        return NoDay;
    return w.order == DayOrder::Forward ? kForwardDay[w.code - 2] : kBackwardDay[w.code - 2];
}

// The reform whose first Gregorian day is the given date. The factory returns an empty result for
// a date it turns down; qFatal then ends the run, so a mistyped date in a data row is never
// dereferenced.
CalendarReform ReformAt(std::int32_t day, std::int32_t month, std::int32_t year)
{
    const auto reform = CalendarReform::withFirstGregorianDay({day, month, year});
    if (!reform)
        qFatal("no reform on %d.%d.%d", day, month, year);
    return *reform;
}

// The same for a reform named by its last Julian day, so that the tables can reach one reform from
// both ends.
CalendarReform ReformAfter(std::int32_t day, std::int32_t month, std::int32_t year)
{
    const auto reform = CalendarReform::withLastJulianDay({day, month, year});
    if (!reform)
        qFatal("no reform after %d.%d.%d", day, month, year);
    return *reform;
}

// Day, month and year without padding, as in 4.10.1582. It serves failure messages, and QCOMPARE
// on two such texts prints both dates when they differ.
QString Text(std::int32_t day, std::int32_t month, std::int32_t year)
{
    return QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year);
}

QString Text(const DateEntry& date)
{
    return Text(date.day, date.month, date.year);
}

// Compares field by field, for conditions that join several checks, where QCOMPARE does not fit.
bool SameDate(const DateEntry& a, const DateEntry& b)
{
    return a.day == b.day && a.month == b.month && a.year == b.year;
}
} // namespace

// Lets QTest columns and QFETCH carry the type. The macro belongs outside any namespace and ahead
// of the first addColumn that uses the type.
Q_DECLARE_METATYPE(CalendarReform)
Q_DECLARE_METATYPE(DateEntry)

class CalendarReformTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test does not run a slot ending in _data as a test: it calls it to fill the table, then
    // runs the slot of the same name once for each row.
    void historiansDates_data();
    void historiansDates();
    void reformEdges_data();
    void reformEdges();
    void daysRunOnAcrossTheReform_data();
    void daysRunOnAcrossTheReform();
    // Has no data slot and runs once, looping over its own random dates.
    void eachSideReadsItsOwnCalendar();
    void gregorianAndJulianThroughout();
    void firstGregorianDayTurnedDown_data();
    void firstGregorianDayTurnedDown();
    void lastJulianDayNamesItsReform_data();
    void lastJulianDayNamesItsReform();
    void eitherDayNamesTheSameReform();
    void gregorianDateOfDayCount();
    void lastJulianDayTurnedDown_data();
    void lastJulianDayTurnedDown();
};

// What the sources of each country say, in the calendar they wrote in.
void CalendarReformTest::historiansDates_data()
{
    QTest::addColumn<CalendarReform>("reform");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    // Holds a Day value, NoDay for a date that does not exist. The column is int, and QTest wants
    // the streamed type to match it, hence the int(...) casts in the rows.
    QTest::addColumn<int>("weekday");

    const CalendarReform rome = ReformAt(15, 10, 1582);
    const CalendarReform britain = ReformAt(14, 9, 1752);
    const CalendarReform bulgaria = ReformAt(14, 4, 1916);
    const CalendarReform gregorian = CalendarReform::prolepticGregorian();
    const CalendarReform julian = CalendarReform::julianThroughout();
    // This row and the next are neighbouring days: Thursday the 4th is followed by Friday the
    // 15th.
    QTest::newRow("4.10.1582 Julian") << rome << 4 << 10 << 1582 << int(Thursday);
    QTest::newRow("15.10.1582") << rome << 15 << 10 << 1582 << int(Friday);
    QTest::newRow("2.9.1752 Julian") << britain << 2 << 9 << 1752 << int(Wednesday);
    QTest::newRow("14.9.1752") << britain << 14 << 9 << 1752 << int(Thursday);
    QTest::newRow("31.3.1916 Julian") << bulgaria << 31 << 3 << 1916 << int(Thursday);
    QTest::newRow("14.4.1916") << bulgaria << 14 << 4 << 1916 << int(Friday);
    // Leap in the Julian calendar only: Britain had it, the Gregorian calendar has not.
    QTest::newRow("29.2.1700 under 1752") << britain << 29 << 2 << 1700 << int(Thursday);
    // 1700 divides by 100 but not by 400, so the Gregorian calendar gives its February 28 days.
    QTest::newRow("29.2.1700 under gregorian") << gregorian << 29 << 2 << 1700 << int(NoDay);
    // By 1700 a calendar reformed in 1582 reads Gregorian, so the Julian leap day is gone here
    // too.
    QTest::newRow("29.2.1700 under 1582") << rome << 29 << 2 << 1700 << int(NoDay);
    // The Julian calendar's 1 March 1700 is the Gregorian 12 March.
    QTest::newRow("1.3.1700 under 1752") << britain << 1 << 3 << 1700 << int(Friday);
    // Eleven days before the row above in real time: Monday plus 11 days is Friday, as 11 % 7 = 4.
    QTest::newRow("1.3.1700 under gregorian") << gregorian << 1 << 3 << 1700 << int(Monday);
    // The same triple in both calendars. In 1876 they are 12 days apart, and Thursday plus 12 days
    // is Tuesday, as the Julian row expects.
    QTest::newRow("20.4.1876 Julian in Bulgaria") << bulgaria << 20 << 4 << 1876 << int(Tuesday);
    QTest::newRow("20.4.1876 Gregorian") << gregorian << 20 << 4 << 1876 << int(Thursday);
    // Years below zero count back from year -1 with no year 0 between, so -44 is 44 BC.
    QTest::newRow("15.3.-44 Julian, the Ides of March") << julian << 15 << 3 << -44 << int(Wednesday);
    // Long before its reform, a reformed calendar must agree with the purely Julian one, negative
    // years included.
    QTest::newRow("15.3.-44 before any reform") << britain << 15 << 3 << -44 << int(Wednesday);
}

void CalendarReformTest::historiansDates()
{
    QFETCH(CalendarReform, reform);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, weekday);
    const Weekday result = reform.weekdayOf(day, month, year);
    QCOMPARE(DayOf(result), weekday);
    // The rows expecting NoDay have years above zero, so this asks Forward of them as well. The
    // order given for an impossible date in a negative year is not settled here.
    QCOMPARE(result.order, year > 0 ? DayOrder::Forward : DayOrder::Backward);
}

// Each reform's last Julian day, the first and last days it skipped, and its
// first Gregorian day.
void CalendarReformTest::reformEdges_data()
{
    QTest::addColumn<CalendarReform>("reform");
    QTest::addColumn<DateEntry>("lastJulian");
    QTest::addColumn<int>("lastJulianDay");
    // The two ends of the gap. Both are dates that look ordinary but must have no weekday.
    QTest::addColumn<DateEntry>("firstSkipped");
    QTest::addColumn<DateEntry>("lastSkipped");
    QTest::addColumn<DateEntry>("firstGregorian");
    QTest::addColumn<int>("firstGregorianDay");

    // The two weekdays in a row must follow each other, here Thursday and Friday, since no real
    // day passes between the last Julian and the first Gregorian date.
    QTest::newRow("1582") << ReformAt(15, 10, 1582) << DateEntry{4, 10, 1582} << int(Thursday) << DateEntry{5, 10, 1582}
                          << DateEntry{14, 10, 1582} << DateEntry{15, 10, 1582} << int(Friday);
    QTest::newRow("1752") << ReformAt(14, 9, 1752) << DateEntry{2, 9, 1752} << int(Wednesday) << DateEntry{3, 9, 1752}
                          << DateEntry{13, 9, 1752} << DateEntry{14, 9, 1752} << int(Thursday);
    QTest::newRow("1916") << ReformAt(14, 4, 1916) << DateEntry{31, 3, 1916} << int(Thursday) << DateEntry{1, 4, 1916}
                          << DateEntry{13, 4, 1916} << DateEntry{14, 4, 1916} << int(Friday);
    QTest::newRow("1918") << ReformAt(14, 2, 1918) << DateEntry{31, 1, 1918} << int(Wednesday) << DateEntry{1, 2, 1918}
                          << DateEntry{13, 2, 1918} << DateEntry{14, 2, 1918} << int(Thursday);
    // Denmark and Norway: the Julian leap day of 1700 is among the skipped.
    QTest::newRow("1700-03-01") << ReformAt(1, 3, 1700) << DateEntry{18, 2, 1700} << int(Sunday)
                                << DateEntry{19, 2, 1700} << DateEntry{29, 2, 1700} << DateEntry{1, 3, 1700}
                                << int(Monday);
    // A reform across a year's end: skipped days in both years.
    QTest::newRow("1900-01-05") << ReformAt(5, 1, 1900) << DateEntry{23, 12, 1899} << int(Thursday)
                                << DateEntry{24, 12, 1899} << DateEntry{4, 1, 1900} << DateEntry{5, 1, 1900}
                                << int(Friday);
    QTest::newRow("1582-10-15 given as a date") << ReformAt(15, 10, 1582) << DateEntry{4, 10, 1582} << int(Thursday)
                                                << DateEntry{5, 10, 1582} << DateEntry{14, 10, 1582}
                                                << DateEntry{15, 10, 1582} << int(Friday);
    // The same reforms named by their last Julian day.
    QTest::newRow("after 1752-09-02") << ReformAfter(2, 9, 1752) << DateEntry{2, 9, 1752} << int(Wednesday)
                                      << DateEntry{3, 9, 1752} << DateEntry{13, 9, 1752} << DateEntry{14, 9, 1752}
                                      << int(Thursday);
    QTest::newRow("after 1700-02-18") << ReformAfter(18, 2, 1700) << DateEntry{18, 2, 1700} << int(Sunday)
                                      << DateEntry{19, 2, 1700} << DateEntry{29, 2, 1700} << DateEntry{1, 3, 1700}
                                      << int(Monday);
    // Julian 23 December 1899 is the Gregorian 4 January 1900, 12 days on, so Gregorian dates
    // begin on the 5th.
    QTest::newRow("after 1899-12-23") << ReformAfter(23, 12, 1899) << DateEntry{23, 12, 1899} << int(Thursday)
                                      << DateEntry{24, 12, 1899} << DateEntry{4, 1, 1900} << DateEntry{5, 1, 1900}
                                      << int(Friday);
}

void CalendarReformTest::reformEdges()
{
    QFETCH(CalendarReform, reform);
    QFETCH(DateEntry, lastJulian);
    QFETCH(int, lastJulianDay);
    QFETCH(DateEntry, firstSkipped);
    QFETCH(DateEntry, lastSkipped);
    QFETCH(DateEntry, firstGregorian);
    QFETCH(int, firstGregorianDay);

    QCOMPARE(DayOf(reform.weekdayOf(lastJulian)), lastJulianDay);
    // Compared as a whole Weekday, not through DayOf, so the order is checked too: a skipped day
    // reports Forward. The extra parentheses keep the macro from splitting its arguments at the
    // comma inside the braces.
    QCOMPARE(reform.weekdayOf(firstSkipped), (Weekday{kInvalidDateCode, DayOrder::Forward}));
    QCOMPARE(reform.weekdayOf(lastSkipped), (Weekday{kInvalidDateCode, DayOrder::Forward}));
    QCOMPARE(DayOf(reform.weekdayOf(firstGregorian)), firstGregorianDay);
    // For reforms made by ReformAt this day was not given but has to be worked out, so the row
    // checks that step as well.
    const DateEntry last = reform.lastJulianDay();
    // As lists, a mismatch is reported by its index: 0 for the day, 1 for the month, 2 for the
    // year.
    QCOMPARE(QList<int>({last.day, last.month, last.year}), QList<int>({lastJulian.day, lastJulian.month, lastJulian.year}));
}

// Every triple of the years around a reform, in written order: the dates
// that exist follow each other day by day, and the gap is exactly the days
// the calendars drifted apart, the Julian 29 February included where it fell.
void CalendarReformTest::daysRunOnAcrossTheReform_data()
{
    QTest::addColumn<CalendarReform>("reform");
    QTest::addColumn<int>("skippedDays");
    // 5..14 October, 10 days.
    QTest::newRow("1582") << ReformAt(15, 10, 1582) << 10;
    QTest::newRow("1752") << ReformAt(14, 9, 1752) << 11;
    QTest::newRow("1916") << ReformAt(14, 4, 1916) << 13;
    QTest::newRow("1918") << ReformAt(14, 2, 1918) << 13;
    QTest::newRow("1700-03-01") << ReformAt(1, 3, 1700) << 11;  // 19..29 February
    // 24..31 December and 1..4 January: 8 + 4 = 12.
    QTest::newRow("1900-01-05") << ReformAt(5, 1, 1900) << 12;
    // The last Julian day is 28.2.2100. The gap holds 29 February, a date in the Julian calendar
    // only, and 1..13 March: 1 + 13 = 14.
    QTest::newRow("2100-03-14, after the Julian 29.2.2100") << ReformAt(14, 3, 2100) << 14;
    // The gap runs from 19 October to 30 December: 13 + 30 + 30 = 73 days, so it spans whole
    // months.
    QTest::newRow("9999-12-31") << ReformAt(31, 12, 9999) << 73;
}

void CalendarReformTest::daysRunOnAcrossTheReform()
{
    QFETCH(CalendarReform, reform);
    QFETCH(int, skippedDays);
    const std::int32_t reformYear = reform.firstGregorianDay().year;

    // The weekday the next existing date must have; NoDay until the first one has been seen.
    int expected = NoDay;
    int skipped = 0;
    bool beforeReform = true;
    // Two years each side keep the gap inside the walk even when it starts in the year before the
    // first Gregorian day, as for 5.1.1900.
    for (std::int32_t year = reformYear - 2; year <= reformYear + 2; ++year) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            // Up to 31 in every month on purpose, so that triples such as 31 April are tried too
            // and must get no weekday.
            for (std::int32_t day = 1; day <= 31; ++day) {
                const DateEntry date{day, month, year};
                // Turns false on the first Gregorian day itself and stays false. It has to be
                // updated before the validity check below, or that day would be judged by the
                // Julian rules.
                beforeReform = beforeReform
                    && !(year == reformYear && month == reform.firstGregorianDay().month
                         && day == reform.firstGregorianDay().day);
                // Days in the gap are still judged as Julian, which is why 29.2.1700 counts as
                // skipped and not as impossible. These functions take year, month, day, the
                // reverse of weekdayOf.
                const bool exists = beforeReform ? JulianDateIsValid(year, month, day) : DateIsValid(year, month, day);
                const int weekday = DayOf(reform.weekdayOf(date));
                if (!exists) {
                    if (weekday != NoDay)
                        QFAIL(qPrintable(Text(day, month, year) + " has no day in its calendar"));
                    continue;
                }
                // A date its calendar holds but the reform leaves out. The expected weekday is
                // kept as it is, so the first day after the gap must follow the last one before
                // it.
                if (weekday == NoDay) {
                    ++skipped;
                    continue;
                }
                if (expected != NoDay && weekday != expected)
                    QFAIL(qPrintable("break at " + Text(day, month, year)));
                expected = (weekday + 1) % 7;
            }
        }
    }
    // A count alone does not say where the gap lies; reformEdges checks its ends.
    QCOMPARE(skipped, skippedDays);
}

// Random triples over the whole int32 range, and near the reform: before the
// last Julian day they read as Julian, from the first Gregorian day as
// Gregorian (the window's reading), and in between not at all.
void CalendarReformTest::eachSideReadsItsOwnCalendar()
{
    const CalendarReform reform = ReformAt(14, 9, 1752);
    // A fixed seed gives the same dates on every run, so a failure can be repeated.
    std::mt19937 random(17520914u);
    int julian = 0, gregorian = 0, skipped = 0;
    for (int i = 0; i < 1000000; ++i) {
        // The cast spreads the 32 random bits over negative and positive years.
        std::int32_t year = static_cast<std::int32_t>(random());
        // Every second date falls in 1750..1754; years drawn from the whole range would hardly
        // ever touch the reform.
        if (i % 2 == 0)
            year = 1752 + static_cast<std::int32_t>(random() % 5) - 2;
        // Months 0..13 and days 0..32 reach just past both ends, so impossible dates are compared
        // as well.
        const auto month = static_cast<std::int32_t>(random() % 14);
        const auto day = static_cast<std::int32_t>(random() % 33);
        const DateEntry date{day, month, year};
        const Weekday got = reform.weekdayOf(date);
        Weekday expected;
        // The side is worked out from the written numbers, without asking the reform. Impossible
        // triples are sorted the same way: month 13 of 1752 goes to the Gregorian side, month 0 to
        // the Julian one.
        if (year > 1752 || (year == 1752 && (month > 9 || (month == 9 && day >= 14)))) {
            expected = ComputeWeekday(day, month, year);
            ++gregorian;
        } else if (year < 1752 || month < 9 || (month == 9 && day <= 2)) {
            expected = ComputeJulianWeekday(day, month, year);
            ++julian;
        } else {
            // What remains is 3..13 September 1752.
            expected = {kInvalidDateCode, DayOrder::Forward};
            ++skipped;
        }
        if (got != expected)
            QFAIL(qPrintable(QStringLiteral("%1: code %2, expected %3").arg(Text(day, month, year)).arg(got.code)
                                 .arg(expected.code)));
    }
    // Makes sure the draw reached all three cases. About 2380 skipped days are to be expected:
    // 500000 near dates, a fifth in 1752, a fourteenth of those in September, a third of those on
    // days 3..13.
    QVERIFY(julian > 100000 && gregorian > 100000 && skipped > 1000);
}

// Without a reform each calendar reads every date, the window's Gregorian
// one exactly as ComputeWeekday does.
void CalendarReformTest::gregorianAndJulianThroughout()
{
    const CalendarReform gregorian = CalendarReform::prolepticGregorian();
    const CalendarReform julian = CalendarReform::julianThroughout();
    QVERIFY(gregorian.isProlepticGregorian() && !gregorian.isJulianThroughout());
    QVERIFY(julian.isJulianThroughout() && !julian.isProlepticGregorian());
    std::mt19937 random(15101582u);
    for (int i = 0; i < 1000000; ++i) {
        std::int32_t year = static_cast<std::int32_t>(random());
        // Years -2000..2000, with year 0 among them.
        if (i % 2 == 0)
            year = static_cast<std::int32_t>(random() % 4001) - 2000;
        // One pass in a hundred takes a month from the whole int32 range, and another a day. As i
        // % 100 == 0 is even, the wild months meet near years, while the wild days meet years from
        // the whole range.
        const std::int32_t month = i % 100 == 0 ? static_cast<std::int32_t>(random()) : static_cast<std::int32_t>(random() % 13);
        const std::int32_t day = i % 100 == 1 ? static_cast<std::int32_t>(random()) : static_cast<std::int32_t>(random() % 32);
        if (gregorian.weekdayOf(day, month, year) != ComputeWeekday(day, month, year)
            || julian.weekdayOf(day, month, year) != ComputeJulianWeekday(day, month, year))
            QFAIL(qPrintable(Text(day, month, year)));
    }
    // The extreme values must come back as invalid from all three kinds of calendar, and so must
    // year 0, which neither calendar has.
    for (const CalendarReform& reform : {gregorian, julian, ReformAt(14, 9, 1752)}) {
        QCOMPARE(reform.weekdayOf(kMin, kMin, kMin).code, kInvalidDateCode);
        QCOMPARE(reform.weekdayOf(kMax, kMax, kMax).code, kInvalidDateCode);
        QCOMPARE(reform.weekdayOf(1, 1, 0).code, kInvalidDateCode);
    }
}

void CalendarReformTest::firstGregorianDayTurnedDown_data()
{
    QTest::addColumn<DateEntry>("first");
    // 15.10.1582 is the earliest first Gregorian day accepted, as other tests here use it; one day
    // less must fail.
    QTest::newRow("14.10.1582, the day before the first reform") << DateEntry{14, 10, 1582};
    // A real date, refused purely for being too early.
    QTest::newRow("1.1.1500") << DateEntry{1, 1, 1500};
    QTest::newRow("1.1.-2000") << DateEntry{1, 1, -2000};
    // A Julian date, but a first Gregorian day has to exist in the Gregorian calendar.
    QTest::newRow("29.2.1700, not a Gregorian date") << DateEntry{29, 2, 1700};
    QTest::newRow("31.4.1800") << DateEntry{31, 4, 1800};
    QTest::newRow("month 13") << DateEntry{1, 13, 1800};
    QTest::newRow("year 0") << DateEntry{1, 1, 0};
}

void CalendarReformTest::firstGregorianDayTurnedDown()
{
    QFETCH(DateEntry, first);
    QVERIFY(!CalendarReform::withFirstGregorianDay(first));
}

// A reform named by its last Julian day begins its Gregorian days on the
// next day, whatever the month, the year or the leap days between.
void CalendarReformTest::lastJulianDayNamesItsReform_data()
{
    QTest::addColumn<DateEntry>("lastJulian");
    QTest::addColumn<DateEntry>("firstGregorian");

    QTest::newRow("Rome") << DateEntry{4, 10, 1582} << DateEntry{15, 10, 1582};
    QTest::newRow("Britain") << DateEntry{2, 9, 1752} << DateEntry{14, 9, 1752};
    QTest::newRow("Bulgaria, across a month") << DateEntry{31, 3, 1916} << DateEntry{14, 4, 1916};
    QTest::newRow("Russia") << DateEntry{31, 1, 1918} << DateEntry{14, 2, 1918};
    QTest::newRow("Denmark and Norway") << DateEntry{18, 2, 1700} << DateEntry{1, 3, 1700};
    // Julian 29 February 1700 is the Gregorian 11 March; the Gregorian 1700 has no leap day.
    QTest::newRow("the Julian leap day 1700") << DateEntry{29, 2, 1700} << DateEntry{12, 3, 1700};
    QTest::newRow("across a year's end") << DateEntry{23, 12, 1899} << DateEntry{5, 1, 1900};
    // Julian 15 February 2000 is the Gregorian 28 February, and 2000 is a leap year in both
    // calendars, so the next day is the 29th.
    QTest::newRow("into a Gregorian leap day") << DateEntry{15, 2, 2000} << DateEntry{29, 2, 2000};
    // Julian 31.12.9999 is 73 days behind: 31 days of January, 29 of February and 13 of March lead
    // to 13.3.10000, and the reform starts a day later.
    QTest::newRow("9999, into the next year") << DateEntry{31, 12, 9999} << DateEntry{14, 3, 10000};
}

void CalendarReformTest::lastJulianDayNamesItsReform()
{
    QFETCH(DateEntry, lastJulian);
    QFETCH(DateEntry, firstGregorian);
    const auto reform = CalendarReform::withLastJulianDay(lastJulian);
    // Leaves the test when the result is empty, so the lines below may dereference it.
    QVERIFY(reform);
    QCOMPARE(Text(reform->firstGregorianDay()), Text(firstGregorian));
    QCOMPARE(Text(reform->lastJulianDay()), Text(lastJulian));
    // The reform named by its other day is the same one.
    const auto same = CalendarReform::withFirstGregorianDay(firstGregorian);
    QVERIFY(same);
    QCOMPARE(Text(same->lastJulianDay()), Text(lastJulian));
}

// Random days from the first reform to year 100000, each taken as a last
// Julian day and as a first Gregorian day: stepping back from the first
// Gregorian day and counting forward from the last Julian one are separate
// reckonings, and must name the same pair.
void CalendarReformTest::eitherDayNamesTheSameReform()
{
    std::mt19937 random(20170902u);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        // Years 1583..99999. Starting after 1582 makes every drawn date late enough to serve as
        // either day of a reform.
        const auto year = static_cast<std::int32_t>(1583 + random() % 98417);
        const auto month = static_cast<std::int32_t>(1 + random() % 12);
        // A Gregorian date, so a Julian one too.
        const auto day = static_cast<std::int32_t>(1 + random() % MonthLength(year, month));
        const DateEntry date{day, month, year};
        const auto asLast = CalendarReform::withLastJulianDay(date);
        const auto asFirst = CalendarReform::withFirstGregorianDay(date);
        if (!asLast || !asFirst)
            QFAIL(qPrintable(Text(date) + " names no reform"));
        // Goes round in both directions: the date as last Julian day to its first Gregorian day
        // and back, and the date as first Gregorian day to its last Julian day and forth. Each
        // trip must end on the date it began with.
        const auto back = CalendarReform::withFirstGregorianDay(asLast->firstGregorianDay());
        const auto forth = CalendarReform::withLastJulianDay(asFirst->lastJulianDay());
        if (!back || !SameDate(back->lastJulianDay(), date) || !forth || !SameDate(forth->firstGregorianDay(), date))
            QFAIL(qPrintable(Text(date) + ": the two reckonings part"));
        ++checked;
    }
    QCOMPARE(checked, 20000);
}

// The closed form reads back GregorianDayCount over every year above zero
// an int32 holds, and the day after a count is the next date.
void CalendarReformTest::gregorianDateOfDayCount()
{
    std::mt19937 random(15821015u);
    for (int i = 0; i < 1000000; ++i) {
        // The remainder is 0..kMax - 1, so the year is 1..kMax. The sum is done unsigned and
        // cannot overflow.
        auto year = static_cast<std::int32_t>(1 + random() % std::uint32_t{kMax});
        // Half the dates stay in years 1..2400, six full 400-year Gregorian cycles, where century
        // and leap year edges come up often.
        if (i % 2 == 0)
            year = static_cast<std::int32_t>(1 + random() % 2400);
        const auto month = static_cast<std::int32_t>(1 + random() % 12);
        const auto day = static_cast<std::int32_t>(1 + random() % MonthLength(year, month));
        const detail::WideDate back = detail::GregorianDateOfDayCount(detail::GregorianDayCount({day, month, year}));
        if (back.day != day || back.month != month || back.year != year)
            QFAIL(qPrintable(Text(day, month, year) + QStringLiteral(" reads back as %1.%2.%3")
                                                          .arg(back.day).arg(back.month).arg(back.year)));
    }
    // Pins the start of the count: day 1 is 1.1.1. A round trip alone would not notice if both
    // functions were shifted by the same amount.
    const detail::WideDate first = detail::GregorianDateOfDayCount(1);
    QCOMPARE(QList<std::int64_t>({first.day, first.month, first.year}), QList<std::int64_t>({1, 1, 1}));
    const detail::WideDate leap = detail::GregorianDateOfDayCount(detail::GregorianDayCount({28, 2, 2000}) + 1);
    QCOMPARE(QList<std::int64_t>({leap.day, leap.month, leap.year}), QList<std::int64_t>({29, 2, 2000}));
    // The day after the last int32 date falls in a year that int32 cannot hold, so the result must
    // be wide. The expected year is widened before 1 is added, as kMax + 1 in int32 would
    // overflow.
    const detail::WideDate past = detail::GregorianDateOfDayCount(detail::GregorianDayCount({31, 12, kMax}) + 1);
    QCOMPARE(QList<std::int64_t>({past.day, past.month, past.year}), QList<std::int64_t>({1, 1, std::int64_t{kMax} + 1}));
}

void CalendarReformTest::lastJulianDayTurnedDown_data()
{
    QTest::addColumn<DateEntry>("last");
    // It would start the Gregorian days on 14.10.1582, which the other table turns down as well.
    QTest::newRow("3.10.1582, the day before the first reform's last Julian day") << DateEntry{3, 10, 1582};
    QTest::newRow("1.1.1500") << DateEntry{1, 1, 1500};
    QTest::newRow("1.1.-2000") << DateEntry{1, 1, -2000};
    // 1701 does not divide by 4, so it has no leap day in the Julian calendar either; 29.2.1700 is
    // accepted as a last Julian day.
    QTest::newRow("29.2.1701, not a Julian date") << DateEntry{29, 2, 1701};
    QTest::newRow("31.4.1800") << DateEntry{31, 4, 1800};
    QTest::newRow("month 13") << DateEntry{1, 13, 1800};
    QTest::newRow("year 0") << DateEntry{1, 1, 0};
    // Its next day is some 41000 years on in the Gregorian calendar, past any int32 year.
    QTest::newRow("31.12. of the last int32 year") << DateEntry{31, 12, kMax};
}

void CalendarReformTest::lastJulianDayTurnedDown()
{
    QFETCH(DateEntry, last);
    QVERIFY(!CalendarReform::withLastJulianDay(last));
}

// Runs without an application object, since the tests use no event loop.
QTEST_APPLESS_MAIN(CalendarReformTest)
#include "test_calendar_reform.moc"
