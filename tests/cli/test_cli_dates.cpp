// Runs the built orvalen-weekday on one date given as arguments, and checks
// its answer, in the language asked for or the one the locale names.

#include "tests/support/CompanionProcess.h"

#include <QProcessEnvironment>
#include <QTest>

namespace {

// Starts from a copy of this process's environment, so what a setting does not name reaches the
// program unchanged. A setting has the form NAME=value and replaces any value already there.
QProcessEnvironment EnvironmentWith(const QStringList& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The name is what stands before the first '=', the value everything after it: "LC_ALL=" sets
    // an empty value rather than removing the variable, which the row on empty variables relies
    // on.
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    return environment;
}

} // namespace

// Qt Test calls initTestCase once before the rest, then runs each test once for every row of the
// function with the same name and _data. A QFETCH must repeat its column's name and type exactly.
class CliDatesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneDate_data();
    void oneDate();
    void languageFromLocale_data();
    void languageFromLocale();
};

// Every run starts from a locale that says nothing about the language, so
// the default is English wherever the tests run; the locale rows set their own.
void CliDatesTest::initTestCase()
{
    ForgetLocale();
}

void CliDatesTest::oneDate_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("15.3.1985 en") << QStringList{"15", "3", "1985"} << "Friday";
    QTest::newRow("15.3.1985 bg") << QStringList{"--lang", "bg", "15", "3", "1985"} << "Петък";
    QTest::newRow("explicit en") << QStringList{"--lang", "en", "15", "3", "1985"} << "Friday";
    // A negative year is taken as a field without a "--" before it. As there is no year 0, this
    // Sunday comes right before the Monday of 1.1.1.
    QTest::newRow("31.12.-1 negative year as argument") << QStringList{"31", "12", "-1"} << "Sunday";
    QTest::newRow("31.12.-1 bg") << QStringList{"--lang=bg", "31", "12", "-1"} << "Неделя";
    QTest::newRow("1.1.1") << QStringList{"1", "1", "1"} << "Monday";
    QTest::newRow("1.1.1 bg") << QStringList{"1", "1", "1", "--lang", "bg"} << "Понеделник";
    // Backward codes read in their own order: a Forward reading would say Sunday here.
    QTest::newRow("29.2.-4") << QStringList{"29", "2", "-4"} << "Saturday";
    QTest::newRow("1.1.-9999 after --") << QStringList{"--", "1", "1", "-9999"} << "Wednesday";
    // 1900 divides by 100 but not by 400, so it has no 29 February.
    QTest::newRow("29.2.1900") << QStringList{"29", "2", "1900"} << "Wrong date";
    QTest::newRow("29.2.1900 bg") << QStringList{"--lang", "bg", "29", "2", "1900"} << "Грешна дата";
    QTest::newRow("year 0") << QStringList{"1", "1", "0"} << "Wrong date";
    QTest::newRow("year 0 bg") << QStringList{"--lang", "bg", "1", "1", "0"} << "Грешна дата";
    // Even in first place "-1" is a field and not an option; it converts, and then fails as a day.
    QTest::newRow("negative day") << QStringList{"-1", "1", "2000"} << "Wrong date";
    QTest::newRow("hex day $F") << QStringList{"$F", "3", "1985"} << "Friday";
    QTest::newRow("leading spaces inside the argument") << QStringList{" 7", "3", "1985"} << "Thursday";
    // From 1.1.1, a Monday, 99998 years add 24999 - 999 + 249 leap days. 99998 + 24249 = 124247
    // days, which leaves 4 over whole weeks: Friday.
    QTest::newRow("five-digit year") << QStringList{"1", "1", "99999"} << "Friday";
}

void CliDatesTest::oneDate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const Run run = RunCompanion(arguments);
    // "Wrong date" is an answer, not an error: it goes to standard output with exit status 0, and
    // standard error stays empty.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected + "\n");
    QCOMPARE(run.exitCode, 0);
}

void CliDatesTest::languageFromLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QStringList date{"15", "3", "1985"};
    QTest::newRow("LANG bg_BG.UTF-8") << QStringList{"LANG=bg_BG.UTF-8"} << date << "Петък";
    QTest::newRow("LANG bg") << QStringList{"LANG=bg"} << date << "Петък";
    QTest::newRow("LANG en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << date << "Friday";
    QTest::newRow("LANG C") << QStringList{"LANG=C"} << date << "Friday";
    QTest::newRow("LC_MESSAGES before LANG") << QStringList{"LC_MESSAGES=bg_BG.UTF-8", "LANG=en_GB.UTF-8"} << date
                                             << "Петък";
    // C.UTF-8 asks for no language, yet it still hides the two Bulgarian settings below it.
    QTest::newRow("LC_ALL before LC_MESSAGES and LANG")
        << QStringList{"LC_ALL=C.UTF-8", "LC_MESSAGES=bg_BG.UTF-8", "LANG=bg_BG.UTF-8"} << date << "Friday";
    QTest::newRow("LC_ALL bg over English") << QStringList{"LC_ALL=bg_BG", "LANG=en_US.UTF-8"} << date << "Петък";
    QTest::newRow("empty LC_ALL and LC_MESSAGES pass on to LANG")
        << QStringList{"LC_ALL=", "LC_MESSAGES=", "LANG=bg_BG.UTF-8"} << date << "Петък";
    // The part before the underscore decides: en_BG is English as used in Bulgaria.
    QTest::newRow("a region alone is not the language") << QStringList{"LANG=en_BG.UTF-8"} << date << "Friday";
    QTest::newRow("--lang en wins") << QStringList{"LC_ALL=bg_BG.UTF-8"} << QStringList{"--lang", "en"} + date
                                    << "Friday";
    QTest::newRow("--lang bg wins") << QStringList{"LC_ALL=en_US.UTF-8"} << QStringList{"--lang=bg"} + date << "Петък";
    // With no arguments the program reads the line that languageFromLocale always supplies.
    QTest::newRow("batch follows the locale too") << QStringList{"LANG=bg_BG.UTF-8"} << QStringList{} << "Петък";
}

void CliDatesTest::languageFromLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    // The input line holds the same date as the arguments, so one expected answer serves both
    // kinds of row.
    const Run run = RunCompanion(arguments, "15 3 1985\n", EnvironmentWith(environment));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected + "\n");
    QCOMPARE(run.exitCode, 0);
}

QTEST_GUILESS_MAIN(CliDatesTest)
#include "test_cli_dates.moc"
