// Runs the built orvalen-weekday on dates read line by line from standard
// input: every answer in its line's place, lines across read blocks, lines
// too long, and a line of 100 MB that must not be held in memory.

#include "tests/support/CompanionProcess.h"
#include "tests/support/CompanionSpawn.h"

#include <QTemporaryFile>
#include <QTest>

namespace {

// The peak resident memory of a shell pipeline feeding the companion, in KiB.
// peak_memory reads it through wait4, over the shell and the pipeline it
// waited for; head and tr keep to a few megabytes, so a large one is ours.
struct PeakRun {
    long peakKiB = -1;
    ChildEnd end;
};

PeakRun RunMeasured(const char* feedingCommand)
{
    QTemporaryFile peakFile;
    PeakRun run;
    if (!peakFile.open())
        return run;
    const QByteArray pipeline = QByteArray("{ ") + feedingCommand + "; } | exec \"$0\"";
    run.end = SpawnAndWait({ORVALEN_PEAK_MEMORY_PATH, QFile::encodeName(peakFile.fileName()), "/bin/bash", "-c",
                            pipeline.constData(), ORVALEN_WEEKDAY_PATH});
    bool read = false;
    const long peak = peakFile.readAll().trimmed().toLong(&read);
    if (read)
        run.peakKiB = peak;
    return run;
}

} // namespace

class CliBatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void batch_data();
    void batch();
    void batchAcrossManyReadBlocks();
    void hundredMegabyteLine();
};

// Every run starts from a locale that says nothing about the language, so
// the default is English wherever the tests run.
void CliBatchTest::initTestCase()
{
    ForgetLocale();
}

void CliBatchTest::batch_data()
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
        << "orvalen-weekday: line 2: '1a' is not a valid integer value\n"
           "orvalen-weekday: line 3: expected DAY MONTH YEAR\n"
           "orvalen-weekday: line 6: expected DAY MONTH YEAR\n"
           "orvalen-weekday: line 7: expected DAY MONTH YEAR\n"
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
        << "orvalen-weekday: line 4: '2147483648' is not a valid integer value\n"
           "orvalen-weekday: line 5: '-2147483649' is not a valid integer value\n"
           "orvalen-weekday: line 6: '-' is not a valid integer value\n"
        << 1;
    QTest::newRow("all good in bg")
        << QStringList{"--lang", "bg"} << QByteArray("15 3 1985\n29 2 -4\n1 1 0\n")
        << "Петък\nСъбота\nГрешна дата\n" << QString() << 0;
    QTest::newRow("no input") << QStringList{} << QByteArray() << QString() << QString() << 0;

    // Lines are held to 4096 bytes before their newline. One at the limit that
    // straddles the first 64 KiB read block must still be kept whole across reads.
    const QByteArray mondays = QByteArray("1 1 1\n").repeated(10922);  // 65532 bytes
    const QByteArray fridayAtTheLimit = QByteArray(4087, ' ') + "15 3 1985";
    QTest::newRow("line at the limit across a read block")
        << QStringList{} << mondays + fridayAtTheLimit + "\n" << QString("Monday\n").repeated(10922) + "Friday\n"
        << QString() << 0;
    QTest::newRow("line one byte over the limit")
        << QStringList{} << " " + fridayAtTheLimit + "\n1 1 1\n" << "\nMonday\n"
        << "orvalen-weekday: line 1: line too long\n" << 1;
    // Too long inside one read, over many reads, and as a last line without a
    // newline: each gets its empty line, and the lines around keep their places.
    QTest::newRow("long lines wherever they fall")
        << QStringList{}
        << "1 1 1\n" + QByteArray(5000, 'x') + "\n" + QByteArray(200000, ' ') + "15 3 1985\n29 2 1900\n"
               + QByteArray(5000, ' ') + "1 1 1"
        << "Monday\n\n\nWrong date\n\n"
        << "orvalen-weekday: line 2: line too long\n"
           "orvalen-weekday: line 3: line too long\n"
           "orvalen-weekday: line 5: line too long\n"
        << 1;
}

void CliBatchTest::batch()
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
void CliBatchTest::batchAcrossManyReadBlocks()
{
    const QByteArray lines[] = {"15 3 1985\n", "31 12 -1\n", "29 2 1900\n", "1 1 1\n"};
    const QString answers[] = {"Friday", "Sunday", "Wrong date", "Monday"};
    constexpr int kLineCount = 60000;
    constexpr int kBadLine = 45678;  // 1-based, far past the first read block

    QByteArray input;
    for (int n = 1; n <= kLineCount; ++n)
        input += n == kBadLine ? QByteArray("x 1 1\n") : lines[n % 4];

    const Run run = RunCompanion({}, input);
    QCOMPARE(run.err, QStringLiteral("orvalen-weekday: line %1: 'x' is not a valid integer value\n").arg(kBadLine));
    QCOMPARE(run.exitCode, 1);
    const QStringList outLines = run.out.split('\n');
    QCOMPARE(outLines.size(), kLineCount + 1);  // the last newline leaves an empty tail
    for (int n = 1; n <= kLineCount; ++n) {
        const QString expected = n == kBadLine ? QString() : answers[n % 4];
        if (outLines[n - 1] != expected)
            QFAIL(qPrintable(QStringLiteral("line %1: got '%2', expected '%3'").arg(n).arg(outLines[n - 1], expected)));
    }
}

// A line of 100 MB (made by a shell, so it never passes through this process)
// is skipped, not stored: the program's peak memory stays that of a run of
// one date of the same build, whatever the build (a sanitizer's shadow memory
// and allocator make every run larger, but no larger for the long line).
void CliBatchTest::hundredMegabyteLine()
{
    const PeakRun oneDate = RunMeasured("printf '15 3 1985\\n'");
    QVERIFY(oneDate.peakKiB > 0);
    QCOMPARE(oneDate.end.out, QByteArray("Friday\n"));

    const PeakRun run = RunMeasured("head -c 104857600 /dev/zero | tr '\\0' 7; printf '\\n15 3 1985\\n'");
    QVERIFY(run.peakKiB > 0);
    // Keeping even a tenth of the line would go past this margin.
    constexpr long kMarginKiB = 8 * 1024;
    QVERIFY2(run.peakKiB < oneDate.peakKiB + kMarginKiB,
             qPrintable(QStringLiteral("peak %1 KiB, against %2 KiB for one date").arg(run.peakKiB).arg(oneDate.peakKiB)));
    QCOMPARE(run.end.signal, 0);
    QCOMPARE(run.end.out, QByteArray("\nFriday\n"));
    QCOMPARE(run.end.err, QByteArray("orvalen-weekday: line 1: line too long\n"));
    QCOMPARE(run.end.exitCode, 1);
}

QTEST_GUILESS_MAIN(CliBatchTest)
#include "test_cli_batch.moc"
