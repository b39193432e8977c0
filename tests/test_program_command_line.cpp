// Runs the built window program with command-line options and no display at
// all: --help, --version and wrong usage must be answered from the command
// line alone, and Qt's own options must still reach Qt.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// Launches the built window program with the display settings removed from its environment, then
// checks how it ended and what it printed on which stream. Help and version requests must end with
// status 0, wrong usage and a missing display with status 2 and a message, and a platform or
// display named as an option must reach Qt. The helper records a crash in its result instead of
// stopping on it, so each test says for itself which endings it accepts.
struct Run {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

Run RunProgram(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A desktop session or build machine may set any of these. If one stayed, the program could
    // find a place for its windows and noDisplayWithoutOptions would no longer test a missing
    // display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVALEN_PROGRAM_PATH), arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", ORVALEN_PROGRAM_PATH);
    if (!process.waitForFinished(30000)) {
        // The hung program is killed and waited for before qFatal aborts the test, so no child
        // process is left running.
        process.kill();
        process.waitForFinished();
        qFatal("%s did not finish", ORVALEN_PROGRAM_PATH);
    }
    return {process.exitStatus(), process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class ProgramCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void help_data();
    void help();
    void version_data();
    void version();
    void wrongUsage_data();
    void wrongUsage();
    void noDisplayWithoutOptions();
    void displayOptionsReachQt_data();
    void displayOptionsReachQt();
};

void ProgramCommandLineTest::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("-help, Qt's single-dash style") << QStringList{"-help"};
    // If fusion were taken for an argument of its own instead of the value of -style, the run
    // would be refused like the last row of wrongUsage_data.
    QTest::newRow("after a Qt option and its value") << QStringList{"-style", "fusion", "--help"};
}

void ProgramCommandLineTest::help()
{
    QFETCH(QStringList, arguments);
    const Run run = RunProgram(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("Usage: ")), qPrintable(run.out));
    // On failure the message is the expected word that the help lacks.
    for (const char* expected : {"--help", "--version", "-platform", "orvalen(1)"})
        QVERIFY2(run.out.contains(QLatin1String(expected)), expected);
    QCOMPARE(run.err, QString());
}

void ProgramCommandLineTest::version_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("-v") << QStringList{"-v"};
    // Qt's options, with their values, are let through to Qt.
    QTest::newRow("-style fusion") << QStringList{"-style", "fusion", "--version"};
    QTest::newRow("--style=fusion") << QStringList{"--style=fusion", "--version"};
    // Mixes options that take the next word as their value with -reverse, which takes none;
    // confusing the two would swallow --version or leave a stray argument.
    QTest::newRow("-platform, -geometry, -reverse")
        << QStringList{"-platform", "offscreen", "-geometry", "300x200+10+10", "-reverse", "--version"};
    QTest::newRow("-display, -qwindowtitle") << QStringList{"-display", ":7", "-qwindowtitle", "Days", "--version"};
    QTest::newRow("-stylesheet, -widgetcount") << QStringList{"-stylesheet", "none.qss", "-widgetcount", "--version"};
}

void ProgramCommandLineTest::version()
{
    QFETCH(QStringList, arguments);
    const Run run = RunProgram(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("orvalen " ORVALEN_VERSION "\n"));
    QCOMPARE(run.err, QString());
}

void ProgramCommandLineTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << "bogus";
    // The quotes belong to the expected text, since a bare x could match some other word of the
    // message.
    QTest::newRow("unknown short option") << QStringList{"-x"} << "'x'";
    // The mistake outweighs the help request: the usage goes to standard error and standard output
    // stays empty.
    QTest::newRow("unknown option beside --help") << QStringList{"--help", "--bogus"} << "bogus";
    QTest::newRow("Qt option without its value") << QStringList{"-style"} << "style";
    QTest::newRow("an argument, not an option") << QStringList{"15.3.1985"} << "15.3.1985";
}

void ProgramCommandLineTest::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const Run run = RunProgram(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("orvalen: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("\nUsage: orvalen [options]\n")), qPrintable(run.err));
}

void ProgramCommandLineTest::noDisplayWithoutOptions()
{
    const Run run = RunProgram({});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // The same status as wrong usage, so the text checked next is what tells the two apart.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("no graphical display")), qPrintable(run.err));
}

// With -platform or -display the user has said where the windows go: Qt,
// not the missing DISPLAY, must answer, here by failing to reach that place.
void ProgramCommandLineTest::displayOptionsReachQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("qtSays");
    QTest::newRow("-platform") << QStringList{"-platform", "no-such-platform"} << "no-such-platform";
    QTest::newRow("-display") << QStringList{"-display", ":65000"} << ":65000";
}

void ProgramCommandLineTest::displayOptionsReachQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, qtSays);
    const Run run = RunProgram(arguments);
    // Qt aborts when it cannot load a platform, which counts as a crash here, and the exit code
    // means nothing after a crash. Either that or an ordinary non-zero status is accepted.
    QVERIFY(run.exitStatus == QProcess::CrashExit || run.exitCode != 0);
    QVERIFY2(!run.err.contains(QStringLiteral("no graphical display")), qPrintable(run.err));
    QVERIFY2(run.err.contains(qtSays), qPrintable(run.err));
}

// Creates a QCoreApplication only, so the test itself needs no display either.
QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "test_program_command_line.moc"
