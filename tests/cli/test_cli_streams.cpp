// Runs the built orvalen-weekday with standard streams that fail: a full
// device, a directory as input, and a reader that has gone.

#include "tests/support/CompanionProcess.h"
#include "tests/support/CompanionSpawn.h"

#include <QTest>

#include <csignal>

class CliStreamsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void streamFailure_data();
    void streamFailure();
    void pipeClosedEarly_data();
    void pipeClosedEarly();
};

// Every run starts from a locale that says nothing about the language, so
// the default is English wherever the tests run.
void CliStreamsTest::initTestCase()
{
    ForgetLocale();
}

void CliStreamsTest::streamFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("standardInput");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("expectedErr");

    const QString full = QStringLiteral("/dev/full");
    const QString noSpace = kPrefix + "write error: No space left on device\n";
    const QByteArray manyBlocks = QByteArray("15 3 1985\n").repeated(100000);

    QTest::newRow("one date") << QStringList{"15", "3", "1985"} << QByteArray() << QString() << full << noSpace;
    QTest::newRow("batch") << QStringList{} << QByteArray("15 3 1985\n") << QString() << full << noSpace;
    // Reported once, and the run stops instead of reading on into a stream that is gone.
    QTest::newRow("batch of many blocks") << QStringList{} << manyBlocks << QString() << full << noSpace;
    QTest::newRow("batch with a bad line")
        << QStringList{} << QByteArray("15 3 1985\nx 1 1\n") << QString() << full
        << kPrefix + "write error: No space left on device\n" + kPrefix + "line 2: 'x' is not a valid integer value\n";
    QTest::newRow("help") << QStringList{"--help"} << QByteArray() << QString() << full << noSpace;
    QTest::newRow("version") << QStringList{"--version"} << QByteArray() << QString() << full << noSpace;
    QTest::newRow("input is a directory")
        << QStringList{} << QByteArray() << QStringLiteral("/") << QString() << kPrefix + "read error: Is a directory\n";
}

// Like the GNU tools, every failure of a standard stream is reported with its reason and exit status 1.
void CliStreamsTest::streamFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, standardInput);
    QFETCH(QString, standardOutput);
    QFETCH(QString, expectedErr);

    const Run run = RunCompanion(arguments, input, QProcessEnvironment::systemEnvironment(),
                                 {standardInput, standardOutput});
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.exitCode, 1);
}

void CliStreamsTest::pipeClosedEarly_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<PipeSignal>("pipeSignal");

    const QByteArray lines("15 3 1985\n1 1 1\n");
    QTest::newRow("batch, SIGPIPE ignored") << QList<QByteArray>{} << lines << PipeSignal::Ignored;
    QTest::newRow("batch, SIGPIPE blocked") << QList<QByteArray>{} << lines << PipeSignal::Blocked;
    QTest::newRow("one date, SIGPIPE ignored") << QList<QByteArray>{"1", "1", "1"} << QByteArray() << PipeSignal::Ignored;
    QTest::newRow("help, SIGPIPE ignored") << QList<QByteArray>{"--help"} << QByteArray() << PipeSignal::Ignored;
    QTest::newRow("help, SIGPIPE blocked") << QList<QByteArray>{"--help"} << QByteArray() << PipeSignal::Blocked;
}

// A reader that has gone (as head does once it has its lines) ends the
// program quietly through SIGPIPE, even when whoever started it had the
// signal ignored or blocked (a systemd service ignores it by default).
void CliStreamsTest::pipeClosedEarly()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, input);
    QFETCH(PipeSignal, pipeSignal);

    arguments.prepend(ORVALEN_WEEKDAY_PATH);
    const ChildEnd run = SpawnAndWait(arguments, input, OutputTo::PipeWithoutReader, pipeSignal);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, -1);
    QCOMPARE(run.signal, SIGPIPE);
}

QTEST_GUILESS_MAIN(CliStreamsTest)
#include "test_cli_streams.moc"
