// Runs the built orvalen-weekday as a user or a script would, and checks what
// reaches stdout, stderr and the exit status.

#include <QProcess>
#include <QTest>

namespace {

// Starts the built command-line program as a child process for each case and compares its output,
// its error text and its exit status with what is expected. One helper launches the program, feeds
// its standard input, waits for the end and returns the three results; the test slots differ in
// the arguments and input they pass. Runs with three fields ask for a single date, runs without
// fields read a batch in which each input line gets one output line. The expected status is 0 for
// answered dates, 1 when a field or line cannot be read and 2 for wrong usage.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Returns only when the program ended normally; a failed start, a timeout or a crash ends the
// whole test run through qFatal. QVERIFY and QCOMPARE cannot be used here, because on failure they
// return without a value and this function has to return a Run.
Run RunCompanion(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(ORVALEN_WEEKDAY_PATH), arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", ORVALEN_WEEKDAY_PATH);
    process.write(input);
    // Gives the program its end of input once the written bytes are through. Without it a batch
    // run would wait for more lines until the time limit below.
    process.closeWriteChannel();
    // While it waits, QProcess goes on writing the pending input and collecting both output
    // streams, so a batch larger than a pipe can hold does not block the two processes against
    // each other.
    if (!process.waitForFinished(30000))
        qFatal("%s did not finish", ORVALEN_WEEKDAY_PATH);
    if (process.exitStatus() != QProcess::NormalExit)
        qFatal("%s crashed", ORVALEN_WEEKDAY_PATH);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Must be the last text on standard error after wrong usage and the first on standard output for
// --help, so a change to the program's usage line has to be repeated here.
const QString kUsageLine = QStringLiteral("usage: orvalen-weekday [--lang en|bg] [--] [DAY MONTH YEAR]\n");

} // namespace

class CliTest : public QObject {
    Q_OBJECT
private slots:
    void oneDate_data();
    void oneDate();
    void fieldThatIsNotAnInteger_data();
    void fieldThatIsNotAnInteger();
    void wrongUsage_data();
    void wrongUsage();
    void batch_data();
    void batch();
    void batchAcrossManyReadBlocks();
    void versionAndHelp();
};

void CliTest::oneDate_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("15.3.1985 en") << QStringList{"15", "3", "1985"} << "Friday";
    QTest::newRow("15.3.1985 bg") << QStringList{"--lang", "bg", "15", "3", "1985"} << "Петък";
    QTest::newRow("explicit en") << QStringList{"--lang", "en", "15", "3", "1985"} << "Friday";
    // The year begins with a dash but must be read as a field, not as an unknown option. This
    // Sunday and the Monday of 1.1.1 below are neighbouring days, as there is no year 0.
    QTest::newRow("31.12.-1 negative year as argument") << QStringList{"31", "12", "-1"} << "Sunday";
    QTest::newRow("31.12.-1 bg") << QStringList{"--lang=bg", "31", "12", "-1"} << "Неделя";
    QTest::newRow("1.1.1") << QStringList{"1", "1", "1"} << "Monday";
    QTest::newRow("1.1.1 bg") << QStringList{"1", "1", "1", "--lang", "bg"} << "Понеделник";
    // Backward codes read in their own order: a Forward reading would say Sunday here.
    QTest::newRow("29.2.-4") << QStringList{"29", "2", "-4"} << "Saturday";
    QTest::newRow("1.1.-9999 after --") << QStringList{"--", "1", "1", "-9999"} << "Wednesday";
    // 1900 is divisible by 100 but not by 400, so it has no 29 February. An impossible date still
    // counts as an answer: it goes to standard output with status 0, unlike a field that is not a
    // number.
    QTest::newRow("29.2.1900") << QStringList{"29", "2", "1900"} << "Wrong date";
    QTest::newRow("29.2.1900 bg") << QStringList{"--lang", "bg", "29", "2", "1900"} << "Грешна дата";
    QTest::newRow("year 0") << QStringList{"1", "1", "0"} << "Wrong date";
    QTest::newRow("year 0 bg") << QStringList{"--lang", "bg", "1", "1", "0"} << "Грешна дата";
    QTest::newRow("negative day") << QStringList{"-1", "1", "2000"} << "Wrong date";
    // $F is hexadecimal 15, so the answer is that of the first row.
    QTest::newRow("hex day $F") << QStringList{"$F", "3", "1985"} << "Friday";
    QTest::newRow("leading spaces inside the argument") << QStringList{" 7", "3", "1985"} << "Thursday";
    QTest::newRow("five-digit year") << QStringList{"1", "1", "99999"} << "Friday";
}

void CliTest::oneDate()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const Run run = RunCompanion(arguments);
    // Compared first, so that an unexpected complaint shows in the failure report and not merely
    // an empty output.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expected + "\n");
    QCOMPARE(run.exitCode, 0);
}

void CliTest::fieldThatIsNotAnInteger_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expectedError");

    QTest::newRow("trailing letter") << QStringList{"1a", "1", "2000"} << "'1a' is not a valid integer value\n";
    QTest::newRow("bad month") << QStringList{"1", "3x", "2000"} << "'3x' is not a valid integer value\n";
    // Month and year are both unreadable, yet only the month is named: one message per run, for
    // the first bad field.
    QTest::newRow("first bad field wins") << QStringList{"1", "b", "c"} << "'b' is not a valid integer value\n";
    QTest::newRow("empty argument") << QStringList{"1", "", "2000"} << "'' is not a valid integer value\n";
    QTest::newRow("spaces only") << QStringList{"   ", "1", "2000"} << "'   ' is not a valid integer value\n";
    // One more than 2147483647, the largest signed 32-bit value. It must be refused, not wrapped
    // round to a negative year.
    QTest::newRow("beyond 32 bits") << QStringList{"1", "1", "2147483648"}
                                    << "'2147483648' is not a valid integer value\n";
    QTest::newRow("sign alone after --") << QStringList{"--", "-", "1", "2000"} << "'-' is not a valid integer value\n";
}

void CliTest::fieldThatIsNotAnInteger()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedError);

    const Run run = RunCompanion(arguments);
    QCOMPARE(run.err, expectedError);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 1);
}

void CliTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("two fields") << QStringList{"1", "2"};
    QTest::newRow("four fields") << QStringList{"1", "2", "2000", "4"};
    QTest::newRow("unknown option") << QStringList{"--bogus", "1", "1", "2000"};
    QTest::newRow("unknown language") << QStringList{"--lang", "fr", "1", "1", "2000"};
    QTest::newRow("language missing") << QStringList{"1", "1", "2000", "--lang"};
}

void CliTest::wrongUsage()
{
    QFETCH(QStringList, arguments);

    const Run run = RunCompanion(arguments);
    // Only the end is compared, which leaves the program free to explain the mistake before the
    // usage line.
    QVERIFY2(run.err.endsWith(kUsageLine), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
}

void CliTest::batch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expectedOut");
    QTest::addColumn<QString>("expectedErr");
    QTest::addColumn<int>("expectedExit");

    QTest::newRow("bad, empty and odd lines keep their places")
        << QStringList{}
        << QByteArray("15 3 1985\n"
                      "1a 2 2000\n"
                      "\n"
                      "31\t12  -1\r\n"
                      "  29 2 1900  \n"
                      "1 2\n"
                      "$F 3 1985 7\n"
                      "$F 3 1985\n"
                      "1 1 1")
        << "Friday\n\n\nSunday\nWrong date\n\n\nFriday\nMonday\n"
        << "line 2: '1a' is not a valid integer value\n"
           "line 3: expected DAY MONTH YEAR\n"
           "line 6: expected DAY MONTH YEAR\n"
           "line 7: expected DAY MONTH YEAR\n"
        << 1;
    // Signs, hexadecimal, long zero-padded and out-of-range fields in bulk input
    // must convert exactly as a single argument does.
    QTest::newRow("every kind of field")
        << QStringList{}
        << QByteArray("+15 +3 +1985\n"
                      "0x1F 12 -1\n"
                      "0000000015 3 1985\n"
                      "1 1 2147483648\n"
                      "1 1 -2147483649\n"
                      "1 - 1\n"
                      "1 1 -2147483648\n")
        << "Friday\nSunday\nFriday\n\n\n\nThursday\n"
        << "line 4: '2147483648' is not a valid integer value\n"
           "line 5: '-2147483649' is not a valid integer value\n"
           "line 6: '-' is not a valid integer value\n"
        << 1;
    QTest::newRow("all good in bg")
        << QStringList{"--lang", "bg"} << QByteArray("15 3 1985\n29 2 -4\n1 1 0\n")
        << "Петък\nСъбота\nГрешна дата\n" << QString() << 0;
    // Empty input is a batch of no lines, neither wrong usage nor an error.
    QTest::newRow("no input") << QStringList{} << QByteArray() << QString() << QString() << 0;
    // Longer than any read block, so the line must be kept whole across reads.
    QTest::newRow("line longer than a read block")
        << QStringList{} << QByteArray(200000, ' ') + "15 3 1985\n1 1 1\n" << "Friday\nMonday\n" << QString() << 0;
}

void CliTest::batch()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, expectedOut);
    QFETCH(QString, expectedErr);
    QFETCH(int, expectedExit);

    const Run run = RunCompanion(arguments, input);
    QCOMPARE(run.out, expectedOut);
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.exitCode, expectedExit);
}

// Lines cut by the edges of read and write blocks must neither vanish, double
// nor shift: every answer is checked against its own line number.
void CliTest::batchAcrossManyReadBlocks()
{
    const QByteArray lines[] = {"15 3 1985\n", "31 12 -1\n", "29 2 1900\n", "1 1 1\n"};
    const QString answers[] = {"Friday", "Sunday", "Wrong date", "Monday"};
    constexpr int kLineCount = 60000;
    // 45678 % 4 is 2, so this line would have been 29 2 1900; the unreadable day x takes its place
    // and its answer must be empty.
    constexpr int kBadLine = 45678;  // 1-based, far past the first read block

    QByteArray input;
    for (int n = 1; n <= kLineCount; ++n)
        input += n == kBadLine ? QByteArray("x 1 1\n") : lines[n % 4];

    const Run run = RunCompanion({}, input);
    QCOMPARE(run.err, QStringLiteral("line %1: 'x' is not a valid integer value\n").arg(kBadLine));
    QCOMPARE(run.exitCode, 1);
    const QStringList outLines = run.out.split('\n');
    QCOMPARE(outLines.size(), kLineCount + 1);  // the last newline leaves an empty tail
    for (int n = 1; n <= kLineCount; ++n) {
        const QString expected = n == kBadLine ? QString() : answers[n % 4];
        if (outLines[n - 1] != expected)
            QFAIL(qPrintable(QStringLiteral("line %1: got '%2', expected '%3'").arg(n).arg(outLines[n - 1], expected)));
    }
}

void CliTest::versionAndHelp()
{
    const Run version = RunCompanion({"--version"});
    QCOMPARE(version.out, QStringLiteral("orvalen-weekday 1.0\n"));
    QCOMPARE(version.exitCode, 0);

    // Help wins over date fields and goes to stdout, as a request, not an error.
    const Run help = RunCompanion({"1", "1", "1", "--help"});
    QVERIFY2(help.out.startsWith(kUsageLine), qPrintable(help.out));
    // Repeating the usage line alone is not enough for a help request.
    QVERIFY(help.out.size() > kUsageLine.size());
    QCOMPARE(help.err, QString());
    QCOMPARE(help.exitCode, 0);
}

QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
