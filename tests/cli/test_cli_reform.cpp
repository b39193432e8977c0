// Runs the built orvalen-weekday with --reform: the named and the custom
// calendar reforms, on the command line and in batch input alike, and every
// reform it refuses with the line that says why.

#include "tests/support/CompanionProcess.h"

#include <QRegularExpression>
#include <QTest>

#include <random>

// The tests check the program partly against itself: reform and reformBatchAgreesWithSingleDates
// compare its two ways of reading dates, and oneDaySuggestionsAreTaken feeds the reforms proposed
// in an error message back to it. The fixed answers in the data rows keep both ways from being
// wrong together.
class CliReformTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reform_data();
    void reform();
    void wrongReform_data();
    void wrongReform();
    void oneDaySuggestionsAreTaken_data();
    void oneDaySuggestionsAreTaken();
    void reformBatchAgreesWithSingleDates_data();
    void reformBatchAgreesWithSingleDates();
};

// Every run starts from a locale that says nothing about the language, so
// the default is English wherever the tests run.
void CliReformTest::initTestCase()
{
    ForgetLocale();
}

void CliReformTest::reform_data()
{
    QTest::addColumn<QStringList>("options");
    // Kept as one string because reform uses it twice: split at its spaces for the arguments, and
    // whole as a line of input.
    QTest::addColumn<QString>("date");  // DAY MONTH YEAR
    QTest::addColumn<QString>("expected");

    // Weekdays run on across a reform while the dates jump. 2 September is a Wednesday and the
    // next day, the 14th, a Thursday; the eleven dates from the 3rd to the 13th do not exist.
    QTest::newRow("1752: the last Julian day") << QStringList{"--reform", "1752"} << "2 9 1752" << "Wednesday";
    QTest::newRow("1752: a skipped day") << QStringList{"--reform", "1752"} << "3 9 1752" << "Wrong date";
    QTest::newRow("1752: the last skipped day") << QStringList{"--reform=1752"} << "13 9 1752" << "Wrong date";
    QTest::newRow("1752: the first Gregorian day") << QStringList{"--reform=1752"} << "14 9 1752" << "Thursday";
    // Before the reform the Julian rule holds, where every fourth year is leap, so 1700 has a 29
    // February. The next row asks for the same date without a Julian part.
    QTest::newRow("1752: 29.2.1700 was a day") << QStringList{"--reform", "1752"} << "29 2 1700" << "Thursday";
    QTest::newRow("gregorian: 29.2.1700 was not") << QStringList{"--reform", "gregorian"} << "29 2 1700" << "Wrong date";
    // Ten dates are skipped here, from the 5th to the 14th.
    QTest::newRow("1582: the last Julian day") << QStringList{"--reform", "1582"} << "4 10 1582" << "Thursday";
    QTest::newRow("1582: a skipped day") << QStringList{"--reform", "1582"} << "10 10 1582" << "Wrong date";
    QTest::newRow("1582: the first Gregorian day") << QStringList{"--reform", "1582"} << "15 10 1582" << "Friday";
    // The gap has grown to thirteen days by now, 1 to 13 April, because 1700, 1800 and 1900 were
    // leap years in the Julian calendar alone.
    QTest::newRow("1916 bg: the last Julian day") << QStringList{"--lang", "bg", "--reform", "1916"} << "31 3 1916"
                                                  << "Четвъртък";
    QTest::newRow("1916 bg: a skipped day") << QStringList{"--reform", "1916", "--lang=bg"} << "1 4 1916" << "Грешна дата";
    QTest::newRow("1916 bg: the first Gregorian day") << QStringList{"--reform", "1916", "--lang", "bg"} << "14 4 1916"
                                                      << "Петък";
    QTest::newRow("1918: the last Julian day") << QStringList{"--reform", "1918"} << "31 1 1918" << "Wednesday";
    QTest::newRow("1918: a skipped day") << QStringList{"--reform", "1918"} << "13 2 1918" << "Wrong date";
    QTest::newRow("1918: the first Gregorian day") << QStringList{"--reform", "1918"} << "14 2 1918" << "Thursday";
    // Britain's reform given by both its days, as a custom reform is.
    const QStringList britain{"--reform", "1752-09-02/1752-09-14"};
    // The first day of the pair is read as a Julian date and the second as a Gregorian one, and
    // they are neighbours in time. These rows must answer as the named reform 1752 does.
    QTest::newRow("1752-09-02/1752-09-14: the last Julian day") << britain << "2 9 1752" << "Wednesday";
    QTest::newRow("1752-09-02/1752-09-14: the first skipped day") << britain << "3 9 1752" << "Wrong date";
    QTest::newRow("1752-09-02/1752-09-14: the last skipped day") << britain << "13 9 1752" << "Wrong date";
    QTest::newRow("1752-09-02/1752-09-14: the first Gregorian day") << britain << "14 9 1752" << "Thursday";
    QTest::newRow("1752-09-02/1752-09-14 after =") << QStringList{"--reform=1752-09-02/1752-09-14"} << "14 9 1752"
                                                   << "Thursday";
    QTest::newRow("1752-09-02/1752-09-14 bg") << britain + QStringList{"--lang", "bg"} << "2 9 1752" << "Сряда";
    // The calendars are ten days apart here. Julian 19 February would be Gregorian 29 February,
    // which 1700 lacks, so the next day is 1 March.
    QTest::newRow("1700-02-18/1700-03-01: the last Julian day") << QStringList{"--reform", "1700-02-18/1700-03-01"}
                                                                << "18 2 1700" << "Sunday";
    QTest::newRow("1700-02-18/1700-03-01: the Julian leap day skipped")
        << QStringList{"--reform", "1700-02-18/1700-03-01"} << "29 2 1700" << "Wrong date";
    QTest::newRow("1700-02-18/1700-03-01: the first Gregorian day") << QStringList{"--reform=1700-02-18/1700-03-01"}
                                                                    << "1 3 1700" << "Monday";
    // The skipped dates run from 24 December to 4 January, so comparing dates within one year is
    // not enough to find them.
    QTest::newRow("1899-12-23/1900-01-05: skipped in the year before")
        << QStringList{"--reform", "1899-12-23/1900-01-05"} << "31 12 1899" << "Wrong date";
    QTest::newRow("1899-12-23/1900-01-05: the last Julian day") << QStringList{"--reform", "1899-12-23/1900-01-05"}
                                                                << "23 12 1899" << "Thursday";
    QTest::newRow("the first reform by both days") << QStringList{"--reform", "1582-10-04/1582-10-15"} << "4 10 1582"
                                                   << "Thursday";
    // The gap is 73 days by then: 1 January 10000 Julian is the 74th day of a Gregorian leap year,
    // 31 + 29 + 14, so 14 March. The date asked for is the last one skipped.
    QTest::newRow("a year of five digits") << QStringList{"--reform", "9999-12-31/10000-03-14"} << "13 3 10000"
                                           << "Wrong date";
    // In this century a Julian date falls 12 days after the Gregorian date written the same way.
    // Thursday plus 12 days is Tuesday, so this row and the next tell the calendars apart.
    QTest::newRow("julian: 20.4.1876") << QStringList{"--reform", "julian"} << "20 4 1876" << "Tuesday";
    QTest::newRow("gregorian: 20.4.1876") << QStringList{"--reform", "gregorian"} << "20 4 1876" << "Thursday";
    QTest::newRow("julian: 29.2.1900") << QStringList{"--reform", "julian"} << "29 2 1900" << "Tuesday";
    // Eleven days after the Gregorian Thursday of the same date, which makes it a Monday.
    QTest::newRow("julian: after the reforms too") << QStringList{"--reform", "julian"} << "14 9 1752" << "Monday";
    // 1 BC is leap and its days run straight on into 1 AD, Friday then Saturday.
    QTest::newRow("julian: 1.1.1") << QStringList{"--reform", "julian"} << "1 1 1" << "Saturday";
    QTest::newRow("julian: 31.12.-1") << QStringList{"--reform", "julian"} << "31 12 -1" << "Friday";
    // 306 days before Friday 31 December of the same year. That is 5 days over whole weeks, hence
    // Sunday.
    QTest::newRow("julian bg: 29.2.-1") << QStringList{"--reform", "julian", "--lang", "bg"} << "29 2 -1" << "Неделя";
    QTest::newRow("julian: 29.2.-5") << QStringList{"--reform", "julian"} << "29 2 -5" << "Tuesday";
    // With no year 0, the Julian leap years before year 1 are -1, -5, -9 and so on. The default
    // calendar does take 29.2.-4, so the two must not share one leap rule for negative years.
    QTest::newRow("julian: 29.2.-4 is no day") << QStringList{"--reform", "julian"} << "29 2 -4" << "Wrong date";
    QTest::newRow("julian: 15.3.-44") << QStringList{"--reform", "julian"} << "15 3 -44" << "Wednesday";
    // A reform uses the Julian calendar all the way back, so the answer equals that of the row
    // above.
    QTest::newRow("1752: before year 1 as Julian") << QStringList{"--reform", "1752"} << "15 3 -44" << "Wednesday";
    QTest::newRow("julian: year 0") << QStringList{"--reform", "julian"} << "1 1 0" << "Wrong date";
    // This date exists in the Julian calendar alone, so the answer shows which of the two options
    // counted.
    QTest::newRow("the last --reform wins") << QStringList{"--reform", "julian", "--reform", "gregorian"} << "29 2 1700"
                                            << "Wrong date";
}

// Each date is asked for on the command line and as a line of batch input,
// and both must give the same answer.
void CliReformTest::reform()
{
    QFETCH(QStringList, options);
    QFETCH(QString, date);
    QFETCH(QString, expected);

    // The "--" keeps a negative year from being read as an option.
    const Run single = RunCompanion(options + QStringList{"--"} + date.split(' '));
    QCOMPARE(single.err, QString());
    QCOMPARE(single.out, expected + "\n");
    QCOMPARE(single.exitCode, 0);
    const Run batch = RunCompanion(options, (date + "\n").toUtf8());
    QCOMPARE(batch.err, QString());
    QCOMPARE(batch.out, expected + "\n");
    QCOMPARE(batch.exitCode, 0);
}

void CliReformTest::wrongReform_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    // The same ending serves all values whose form is not recognised. Wrong dates in the right
    // form get messages of their own further down.
    const QString unknown = QStringLiteral(" is unknown (use gregorian, julian, 1582, 1752, 1916, 1918 or YYYY-MM-DD/YYYY-MM-DD)");
    QTest::newRow("a word") << QStringList{"--reform", "british", "1", "1", "1"} << "reform 'british'" + unknown;
    QTest::newRow("a capital letter") << QStringList{"--reform", "Julian", "1", "1", "1"} << "reform 'Julian'" + unknown;
    QTest::newRow("a year of no named reform") << QStringList{"--reform=1700"} << "reform '1700'" + unknown;
    QTest::newRow("empty") << QStringList{"--reform="} << "reform ''" + unknown;
    QTest::newRow("a date not in YYYY-MM-DD") << QStringList{"--reform", "1752-9-14"} << "reform '1752-9-14'" + unknown;
    QTest::newRow("a date with a sign") << QStringList{"--reform", "+1752-09-14"} << "reform '+1752-09-14'" + unknown;
    // The number itself fits in 32 bits, so it is refused for its count of digits and not for
    // overflow.
    QTest::newRow("a year of ten digits") << QStringList{"--reform", "1000001752-09-14"}
                                          << "reform '1000001752-09-14'" + unknown;
    QTest::newRow("a pair missing its second day") << QStringList{"--reform", "1752-09-02/"}
                                                   << "reform '1752-09-02/'" + unknown;
    // One badly formed half makes the whole value unknown, and the message quotes all of it.
    QTest::newRow("a pair of one bad form") << QStringList{"--reform", "1752-09-02/1752-9-14"}
                                            << "reform '1752-09-02/1752-9-14'" + unknown;
    QTest::newRow("three days") << QStringList{"--reform", "1752-09-02/1752-09-14/1752-09-15"}
                                << "reform '1752-09-02/1752-09-14/1752-09-15'" + unknown;

    // One day alone: either end of a reform, so both readings are offered in full.
    QTest::newRow("one day, as tables list Britain's")
        << QStringList{"--reform", "1752-09-02", "2", "9", "1752"}
        << "reform '1752-09-02' is ambiguous: give both days, --reform 1752-09-02/1752-09-14 if 1752-09-02 was the "
           "last Julian day, or --reform 1752-08-21/1752-09-02 if it was the first Gregorian day";
    // As the last Julian day, it is followed by Julian 15 September, which is Gregorian 26
    // September. As the first Gregorian day it is Julian 3 September, so the last Julian day was
    // the 2nd.
    QTest::newRow("one day, Britain's first Gregorian day")
        << QStringList{"--reform=1752-09-14"}
        << "reform '1752-09-14' is ambiguous: give both days, --reform 1752-09-14/1752-09-26 if 1752-09-14 was the "
           "last Julian day, or --reform 1752-09-02/1752-09-14 if it was the first Gregorian day";
    // The Gregorian 1700 has no 29 February, so the second reading is left out. Julian 1 March is
    // Gregorian 12 March, as the gap grows from ten to eleven days at this leap day.
    QTest::newRow("one day that is Julian only")
        << QStringList{"--reform", "1700-02-29", "1", "1", "1"}
        << "reform '1700-02-29' is ambiguous: give both days, --reform 1700-02-29/1700-03-12 if 1700-02-29 was the "
           "last Julian day";
    // The earliest first Gregorian day accepted is 1582-10-15, one day later, so only the Julian
    // reading remains.
    QTest::newRow("one day too early to be a first Gregorian day")
        << QStringList{"--reform", "1582-10-14"}
        << "reform '1582-10-14' is ambiguous: give both days, --reform 1582-10-14/1582-10-25 if 1582-10-14 was the "
           "last Julian day";
    QTest::newRow("one day, the other in a year of five digits")
        << QStringList{"--reform", "9999-12-31"}
        << "reform '9999-12-31' is ambiguous: give both days, --reform 9999-12-31/10000-03-14 if 9999-12-31 was the "
           "last Julian day, or --reform 9999-10-18/9999-12-31 if it was the first Gregorian day";
    // The limit for a last Julian day is 1582-10-04, so this day fails as either end.
    QTest::newRow("one day before the first reform") << QStringList{"--reform", "1582-10-03"}
                                                     << "reform '1582-10-03' is before the first reform, 1582-10-04/1582-10-15";
    QTest::newRow("year 0001") << QStringList{"--reform", "0001-01-01"}
                               << "reform '0001-01-01' is before the first reform, 1582-10-04/1582-10-15";
    QTest::newRow("month 13") << QStringList{"--reform", "1800-13-01"} << "reform '1800-13-01' is not a date";
    // Year 0 would also lie before the first reform, but whether the date exists is settled first.
    // Year 0001 above does exist and gets the other message.
    QTest::newRow("year 0") << QStringList{"--reform", "0000-01-01"} << "reform '0000-01-01' is not a date";

    // Two days that are not one reform: the line tells the day that would follow.
    QTest::newRow("the first Gregorian day one early")
        << QStringList{"--reform", "1752-09-02/1752-09-13", "2", "9", "1752"}
        << "reform '1752-09-02/1752-09-13': the first Gregorian day after 1752-09-02 is 1752-09-14, not 1752-09-13";
    QTest::newRow("the first Gregorian day one late")
        << QStringList{"--reform=1752-09-02/1752-09-15"}
        << "reform '1752-09-02/1752-09-15': the first Gregorian day after 1752-09-02 is 1752-09-14, not 1752-09-15";
    QTest::newRow("the same day twice")
        << QStringList{"--reform", "1752-09-02/1752-09-02"}
        << "reform '1752-09-02/1752-09-02': the first Gregorian day after 1752-09-02 is 1752-09-14, not 1752-09-02";
    // The expected day is worked out from the first date of the pair, whatever the second is:
    // Julian 15 September is Gregorian 26 September.
    QTest::newRow("the days the wrong way round")
        << QStringList{"--reform", "1752-09-14/1752-09-02"}
        << "reform '1752-09-14/1752-09-02': the first Gregorian day after 1752-09-14 is 1752-09-26, not 1752-09-02";
    // Both dates name the same day, 22 August plus 11 days being 2 September. A reform needs the
    // day after it, the 3rd.
    QTest::newRow("the Julian date of the first Gregorian day")
        << QStringList{"--reform", "1752-08-22/1752-09-02"}
        << "reform '1752-08-22/1752-09-02': the first Gregorian day after 1752-08-22 is 1752-09-03, not 1752-09-02";
    // Adding ten to the 18th gives the same day in the other calendar, not the next one. The next
    // one is 1 March.
    QTest::newRow("Denmark's days counted without the Julian leap day")
        << QStringList{"--reform", "1700-02-18/1700-02-28"}
        << "reform '1700-02-18/1700-02-28': the first Gregorian day after 1700-02-18 is 1700-03-01, not 1700-02-28";
    QTest::newRow("the first reform a day short")
        << QStringList{"--reform", "1582-10-04/1582-10-14"}
        << "reform '1582-10-04/1582-10-14': the first Gregorian day after 1582-10-04 is 1582-10-15, not 1582-10-14";
    // The two days do follow each other, as Julian 4 October is Gregorian 14 October. The pair is
    // refused for its age alone.
    QTest::newRow("a pair before the first reform")
        << QStringList{"--reform", "1582-10-03/1582-10-14"}
        << "reform '1582-10-03/1582-10-14' is before the first reform, 1582-10-04/1582-10-15";
    QTest::newRow("not a Julian date") << QStringList{"--reform", "1752-02-30/1752-03-12"}
                                       << "reform '1752-02-30/1752-03-12': 1752-02-30 is not a Julian date";
    // The date exists in the Julian calendar, but as second of the pair it is held to the
    // Gregorian one.
    QTest::newRow("not a Gregorian date") << QStringList{"--reform", "1700-02-18/1700-02-29"}
                                          << "reform '1700-02-18/1700-02-29': 1700-02-29 is not a Gregorian date";
    QTest::newRow("control characters") << QStringList{"--reform", "\x1b[2J"} << "reform '\\x1b[2J'" + unknown;
    QTest::newRow("no value") << QStringList{"--reform"} << "option --reform needs a value";
}

// One line names what is wrong, the usage line follows, as for any bad option.
void CliReformTest::wrongReform()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);

    // With a line waiting on standard input the outcome must be the same: a bad reform is refused
    // before any answer is written.
    for (const QByteArray& input : {QByteArray(), QByteArray("1 1 1\n")}) {
        const Run run = RunCompanion(arguments, input);
        QCOMPARE(run.err, kPrefix + problem + "\n" + kUsageLine);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 2);
    }
}

void CliReformTest::oneDaySuggestionsAreTaken_data()
{
    QTest::addColumn<QString>("day");  // YYYY-MM-DD
    // How many reforms the refusal must offer: one for each end of a reform that the day can be.
    QTest::addColumn<int>("readings");

    QTest::newRow("Britain's last Julian day") << "1752-09-02" << 2;
    QTest::newRow("Britain's first Gregorian day") << "1752-09-14" << 2;
    QTest::newRow("Russia's first Gregorian day") << "1918-02-14" << 2;
    QTest::newRow("a Julian leap day") << "1800-02-29" << 1;
    // Too early for a first Gregorian day, but still possible as a last Julian one.
    QTest::newRow("a day Rome skipped") << "1582-10-10" << 1;
    // Offered with 1582-10-04 before it, the earliest pair the program takes, so this checks the
    // limit from its accepted side.
    QTest::newRow("the first reform's first Gregorian day") << "1582-10-15" << 2;
    QTest::newRow("9999-12-31") << "9999-12-31" << 2;
}

// Each reading a single day is refused with is a reform the program then
// takes, with that day at the end the line names: the day itself is no
// skipped day under it.
void CliReformTest::oneDaySuggestionsAreTaken()
{
    QFETCH(QString, day);
    QFETCH(int, readings);

    const Run refused = RunCompanion({"--reform", day});
    QCOMPARE(refused.exitCode, 2);
    // Captures the two days and the end that the given day stands for. The day after "if" is
    // matched but not captured, because the message writes "it" there in the second reading.
    static const QRegularExpression kReading(
        QStringLiteral("--reform (\\S+)/(\\S+) if (?:\\S+) was the (last Julian|first Gregorian) day"));
    int found = 0;
    // Counts a reading only after all its checks have passed, since a failed one leaves the
    // function.
    for (auto match = kReading.globalMatch(refused.err); match.hasNext(); ++found) {
        const QRegularExpressionMatch reading = match.next();
        const bool asLast = reading.captured(3) == QStringLiteral("last Julian");
        QCOMPARE(asLast ? reading.captured(1) : reading.captured(2), day);
        // The parts come out as year, month, day, so they are passed on in reverse. A month such
        // as "09" must be read as decimal nine.
        const QStringList dmy = day.split('-');
        const Run taken = RunCompanion({"--reform", reading.captured(1) + '/' + reading.captured(2), "--", dmy[2],
                                        dmy[1], dmy[0]});
        QCOMPARE(taken.err, QString());
        QCOMPARE(taken.exitCode, 0);
        // If the pair were taken the wrong way round, the day could fall among the skipped ones
        // and get this answer.
        QVERIFY2(taken.out != QStringLiteral("Wrong date\n"), qPrintable(reading.captured(0)));
    }
    // Without this, a change in the message's wording would leave nothing to match and the test
    // would pass unchecked.
    QCOMPARE(found, readings);
}

void CliReformTest::reformBatchAgreesWithSingleDates_data()
{
    QTest::addColumn<QString>("reform");
    QTest::newRow("julian") << "julian";
    QTest::newRow("1752") << "1752";
    QTest::newRow("1918") << "1918";
    QTest::newRow("gregorian") << "gregorian";
}

// Random dates, many of them near 1 BC, around the reforms and on leap days:
// a batch answers each line as the single-date mode answers that date.
void CliReformTest::reformBatchAgreesWithSingleDates()
{
    QFETCH(QString, reform);
    // The seed is fixed and the C++ standard defines this generator's sequence, so a failure comes
    // back on every run. Plain remainders are used because the results of the library's
    // distributions differ between implementations.
    std::mt19937 random(20261215u);
    QStringList dates;
    for (int i = 0; i < 40; ++i) {
        // The ranges are -10 to 9, 1750 to 1919 and -20000 to 20000. The remainder is made an int
        // before the subtraction, as unsigned arithmetic would wrap for values below 10. Year 0
        // can come up and counts as a wrong date.
        const int year = i % 3 == 0 ? int(random() % 20) - 10
                                    : (i % 3 == 1 ? 1750 + int(random() % 170) : int(random() % 40001) - 20000);
        // One date in four is 28, 29 or 30 February. As 4 and 3 share no factor, these fall in all
        // three ranges of years. Dates that do not exist, such as 30 February, are wanted: both
        // modes must refuse them alike.
        const int month = i % 4 == 0 ? 2 : 1 + int(random() % 12);
        const int day = i % 4 == 0 ? 28 + int(random() % 3) : 1 + int(random() % 31);
        dates << QStringLiteral("%1 %2 %3").arg(day).arg(month).arg(year);
    }
    const Run batch = RunCompanion({"--reform", reform}, (dates.join('\n') + '\n').toUtf8());
    // Wrong dates are ordinary answers, so even with some of them in the batch there is no error
    // text and the status is 0.
    QCOMPARE(batch.err, QString());
    QCOMPARE(batch.exitCode, 0);
    const QStringList answers = batch.out.split('\n');
    // Must hold before the loop, which reads one answer for each date; the extra element is the
    // empty text after the last newline.
    QCOMPARE(answers.size(), dates.size() + 1);
    for (qsizetype k = 0; k < dates.size(); ++k) {
        const Run single = RunCompanion(QStringList{"--reform", reform, "--"} + dates[k].split(' '));
        if (single.out != answers[k] + "\n" || single.exitCode != 0)
            QFAIL(qPrintable(QStringLiteral("%1: batch says %2, single date %3").arg(dates[k], answers[k], single.out)));
    }
    // Naming the Gregorian calendar must change nothing against giving no --reform, negative years
    // included.
    if (reform == "gregorian") {
        const Run byDefault = RunCompanion({}, (dates.join('\n') + '\n').toUtf8());
        QCOMPARE(byDefault.out, batch.out);
    }
}

QTEST_GUILESS_MAIN(CliReformTest)
#include "test_cli_reform.moc"
