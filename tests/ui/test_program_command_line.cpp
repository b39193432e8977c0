// Runs the built window program with command-line options and no display at
// all: --help, --version and wrong usage must be answered all the same, Qt
// having taken its own options (one dash or two, with their values) first.
// With Qt's offscreen platform, what Qt takes out of the command line and
// what it leaves. Then displays that cannot be reached: each must end in one
// line saying so and status 2, not in Qt's abort.

#include "texts/Version.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

// No X server listens here, and no Wayland compositor under this name.
const QString kNoX11Display = QStringLiteral(":65000");
const QString kNoWaylandDisplay = QStringLiteral("orvalen-test-no-compositor");

struct Run {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment with no display but those in `displays` ("NAME=value"
// each); a Wayland client finds its compositor's socket in XDG_RUNTIME_DIR,
// which is the empty folder `runtimeDir` here.
QProcessEnvironment EnvironmentWith(const QStringList& displays, const QTemporaryDir& runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    for (const QString& display : displays)
        environment.insert(display.section(u'=', 0, 0), display.section(u'=', 1));
    return environment;
}

// Runs the program to its end; its standard output goes to the file
// `outputFile` where one is named.
Run RunProgram(const QStringList& arguments, const QStringList& displays = {},
               const QString& program = QStringLiteral(ORVALEN_PROGRAM_PATH), const QString& outputFile = {})
{
    const QTemporaryDir runtimeDir;
    QProcess process;
    process.setProcessEnvironment(EnvironmentWith(displays, runtimeDir));
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", qPrintable(program));
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        qFatal("%s did not finish", qPrintable(program));
    }
    return {process.exitStatus(), process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

struct RunningStart {
    QStringList qtLines; // of standard error, Qt's own before the program's first
    QString firstLine;   // the program's first line of standard error
    bool ranOn = false;  // still running once that line came
    QString rest;        // of standard error, until it was ended
};

// Starts the program where it goes on running, reads its standard error up
// to its first line of its own ("orvalen: ..."), and ends it.
RunningStart StartAndEnd(const QStringList& arguments, const QStringList& displays)
{
    const QTemporaryDir runtimeDir;
    QProcess process;
    process.setProcessEnvironment(EnvironmentWith(displays, runtimeDir));
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(ORVALEN_PROGRAM_PATH), arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", ORVALEN_PROGRAM_PATH);
    RunningStart start;
    for (;;) {
        while (!process.canReadLine() && process.state() == QProcess::Running)
            process.waitForReadyRead(30000);
        if (!process.canReadLine())
            break;
        const QString line = QString::fromLocal8Bit(process.readLine()).chopped(1);
        if (line.startsWith(QStringLiteral("orvalen: "))) {
            start.firstLine = line;
            break;
        }
        start.qtLines.append(line);
    }
    start.ranOn = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    start.rest = QString::fromLocal8Bit(process.readAllStandardError());
    return start;
}

// The program ended with status 2 at once, wrong usage named by `named`,
// before any window opened: on standard error the problem and the usage
// line, and nothing on standard output.
void VerifyUsageError(const Run& run, const QString& named)
{
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("orvalen: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY2(run.err.endsWith(QStringLiteral("\nUsage: orvalen [options]\nTry 'orvalen --help' for more information.\n")),
             qPrintable(run.err));
}

// The program ended on its own with status 2, and said why in `lines` lines
// of standard error, the last one about the display, and nothing of Qt's
// abort or its list of plugins.
void VerifyNoDisplayEnd(const Run& run, int lines = 1)
{
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.endsWith(u'\n'), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), lines);
    const QString last = run.err.split(u'\n', Qt::SkipEmptyParts).constLast();
    QVERIFY2(last.startsWith(QStringLiteral("orvalen: no graphical display ")), qPrintable(run.err));
    QVERIFY2(last.contains(QStringLiteral("orvalen-weekday")), qPrintable(run.err));
    for (const char* qtAbort : {"platform plugins are", "Reinstalling", "qt.qpa"})
        QVERIFY2(!run.err.contains(QLatin1String(qtAbort)), qPrintable(run.err));
}

} // namespace

class ProgramCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void help_data();
    void help();
    void version_data();
    void version();
    void answerThatCannotBeWrittenFails_data();
    void answerThatCannotBeWrittenFails();
    void wrongUsage_data();
    void wrongUsage();
    void qtOptionsTaken_data();
    void qtOptionsTaken();
    void valuesOfQtOptionsWithoutDisplay_data();
    void valuesOfQtOptionsWithoutDisplay();
    void endOfOptionsEndsQtsToo();
    void optionsQtLeaves_data();
    void optionsQtLeaves();
    void noDisplayWithoutOptions();
    void displayOptionsReachQt_data();
    void displayOptionsReachQt();
    void unreachableDisplay_data();
    void unreachableDisplay();
    void missingPlatformPlugin_data();
    void missingPlatformPlugin();
    void strayArgumentsAreNotedAndIgnored_data();
    void strayArgumentsAreNotedAndIgnored();
    void strayArgumentsWithoutDisplay();
    void fallbackNoted_data();
    void fallbackNoted();
};

void ProgramCommandLineTest::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("-?") << QStringList{"-?"};
    QTest::newRow("-help, Qt's single-dash style") << QStringList{"-help"};
    QTest::newRow("after a Qt option and its value") << QStringList{"-style", "fusion", "--help"};
    QTest::newRow("after an option only Qt knows") << QStringList{"-qdevel", "--help"};
    QTest::newRow("after a Qt option with two dashes and its value") << QStringList{"--style", "fusion", "-h"};
    QTest::newRow("after a title that starts with dashes") << QStringList{"-qwindowtitle", "--- Days ---", "--help"};
    QTest::newRow("after an option only X takes") << QStringList{"-name", "days", "-?"};
}

void ProgramCommandLineTest::help()
{
    QFETCH(QStringList, arguments);
    const Run run = RunProgram(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("Usage: ")), qPrintable(run.out));
    for (const char* expected : {"--help", "--version", "-platform", "orvalen(1)"})
        QVERIFY2(run.out.contains(QLatin1String(expected)), expected);
    QCOMPARE(run.err, QString());
}

void ProgramCommandLineTest::version_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("-v") << QStringList{"-v"};
    // Qt's options, with their values, are Qt's to take, whichever it takes:
    // the program keeps no list of them. Without a display Qt reads them as
    // on X, X's own too.
    QTest::newRow("-style fusion") << QStringList{"-style", "fusion", "--version"};
    QTest::newRow("-qdebug") << QStringList{"-qdebug", "--version"};
    QTest::newRow("-qdevel") << QStringList{"-qdevel", "--version"};
    QTest::newRow("-platform, -reverse") << QStringList{"-platform", "offscreen", "-reverse", "--version"};
    QTest::newRow("-geometry, -reverse") << QStringList{"-geometry", "300x200+10+10", "-reverse", "--version"};
    QTest::newRow("-display, -qwindowtitle") << QStringList{"-display", ":7", "-qwindowtitle", "Days", "--version"};
    QTest::newRow("-stylesheet") << QStringList{"-stylesheet", "none.qss", "--version"};
    // Qt takes each of its options with two dashes as with one.
    QTest::newRow("--style=fusion") << QStringList{"--style=fusion", "--version"};
    QTest::newRow("--platform offscreen, --reverse")
        << QStringList{"--platform", "offscreen", "--reverse", "--version"};
    QTest::newRow("--geometry, --name, --qwindowtitle")
        << QStringList{"--geometry", "300x200", "--name", "days", "--qwindowtitle", "Days", "-v"};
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

// An answer that cannot be delivered fails the run, with the reason on
// standard error, as orvalen-weekday's does.
void ProgramCommandLineTest::answerThatCannotBeWrittenFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("-v after a Qt option") << QStringList{"-style", "fusion", "-v"};
}

void ProgramCommandLineTest::answerThatCannotBeWrittenFails()
{
    QFETCH(QStringList, arguments);
    const Run run = RunProgram(arguments, {}, QStringLiteral(ORVALEN_PROGRAM_PATH), QStringLiteral("/dev/full"));
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("orvalen: write error: No space left on device\n"));
}

// What neither Qt nor the program takes is wrong usage, named, whether a
// display is there or not, and before --help or --version is answered.
void ProgramCommandLineTest::wrongUsage_data()
{
    const QString offscreen = QStringLiteral("QT_QPA_PLATFORM=offscreen");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("displays");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << QStringList{} << "'--bogus'";
    QTest::newRow("unknown long option, with a display") << QStringList{"--bogus"} << QStringList{offscreen}
                                                         << "'--bogus'";
    QTest::newRow("unknown short option") << QStringList{"-x"} << QStringList{} << "'-x'";
    QTest::newRow("unknown option beside --help") << QStringList{"--help", "--bogus"} << QStringList{} << "'--bogus'";
    QTest::newRow("unknown option after an argument") << QStringList{"15.3.1985", "--bogus"} << QStringList{}
                                                      << "'--bogus'";
    QTest::newRow("unknown option after a Qt option with two dashes")
        << QStringList{"--style=fusion", "--bogus", "--version"} << QStringList{} << "'--bogus'";
    QTest::newRow("a Qt option with three dashes") << QStringList{"---reverse", "--version"} << QStringList{offscreen}
                                                   << "'---reverse'";
    // Qt alone knows its options: one this Qt does not take is wrong usage.
    QTest::newRow("an option no Qt here takes, beside --version") << QStringList{"-qsomethingnew", "--version"}
                                                                  << QStringList{} << "'-qsomethingnew'";
    QTest::newRow("--version with a value") << QStringList{"--version=2"} << QStringList{} << "takes no value";
    QTest::newRow("-h with a value, with a display") << QStringList{"-h=yes"} << QStringList{offscreen}
                                                     << "takes no value";
}

void ProgramCommandLineTest::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, displays);
    QFETCH(QString, named);
    VerifyUsageError(RunProgram(arguments, displays), named);
}

// Qt takes its options with one dash or two, and the value of one is the next
// argument, whatever it looks like: the program starts, on Qt's offscreen
// platform here, and notes the one argument Qt left, as it goes on.
void ProgramCommandLineTest::qtOptionsTaken_data()
{
    const QString offscreen = QStringLiteral("QT_QPA_PLATFORM=offscreen");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("displays");
    QTest::newRow("--platform offscreen") << QStringList{"--platform", "offscreen", "15.3.1985"} << QStringList{};
    QTest::newRow("--platform over a display that is not there")
        << QStringList{"--platform", "offscreen", "15.3.1985"} << QStringList{"DISPLAY=" + kNoX11Display};
    QTest::newRow("--style=fusion") << QStringList{"--style=fusion", "15.3.1985"} << QStringList{offscreen};
    QTest::newRow("--reverse, --widgetcount") << QStringList{"--reverse", "--widgetcount", "15.3.1985"}
                                              << QStringList{offscreen};
    QTest::newRow("-stylesheet -h") << QStringList{"-stylesheet", "-h", "15.3.1985"} << QStringList{offscreen};
    QTest::newRow("--qwindowtitle --help") << QStringList{"--qwindowtitle", "--help", "15.3.1985"}
                                           << QStringList{offscreen};
    QTest::newRow("a title that starts with dashes") << QStringList{"-qwindowtitle", "--- Days ---", "15.3.1985"}
                                                     << QStringList{offscreen};
    QTest::newRow("-style -v") << QStringList{"-style", "-v", "15.3.1985"} << QStringList{offscreen};
}

void ProgramCommandLineTest::qtOptionsTaken()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, displays);
    const RunningStart start = StartAndEnd(arguments, displays);
    QVERIFY2(start.ranOn, qPrintable(start.qtLines.join(u'\n') + start.firstLine + u'\n' + start.rest));
    // Qt may say what it makes of a value (a style named "-v"), but only Qt:
    // the program's first line is its note.
    for (const QString& line : start.qtLines)
        QVERIFY2(!line.contains(QStringLiteral("orvalen")), qPrintable(line));
    QCOMPARE(start.firstLine, QStringLiteral("orvalen: ignoring the argument '15.3.1985': orvalen needs no arguments"));
    QVERIFY2(!start.rest.contains(QStringLiteral("Usage:")), qPrintable(start.rest));
}

// Without a display the same values are still Qt's: neither help nor the
// version is printed, and the program ends as it does without a display.
void ProgramCommandLineTest::valuesOfQtOptionsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-stylesheet -h") << QStringList{"-stylesheet", "-h"};
    QTest::newRow("--qwindowtitle --help") << QStringList{"--qwindowtitle", "--help"};
    QTest::newRow("-style -v") << QStringList{"-style", "-v"};
    QTest::newRow("X's -display --version") << QStringList{"-display", "--version"};
    QTest::newRow("a title that starts with dashes") << QStringList{"-qwindowtitle", "--- Days ---"};
}

void ProgramCommandLineTest::valuesOfQtOptionsWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    const Run run = RunProgram(arguments);
    VerifyNoDisplayEnd(run);
    QVERIFY2(!run.err.contains(QStringLiteral("Usage:")), qPrintable(run.err));
}

// "--" ends Qt's options as it ends the program's: -platform after it is no
// option, so Qt tries the X display the environment names, which is not
// there, and does not run on the offscreen platform.
void ProgramCommandLineTest::endOfOptionsEndsQtsToo()
{
    const Run run = RunProgram({"--", "-platform", "offscreen"}, {"DISPLAY=" + kNoX11Display});
    VerifyNoDisplayEnd(run);
    QVERIFY2(run.err.contains(QStringLiteral("no X server answers on DISPLAY \"%1\"").arg(kNoX11Display)),
             qPrintable(run.err));
}

// With a display, Qt takes its share of the command line as the application
// object is made; an option it leaves is wrong usage, before any window
// opens. Qt's offscreen platform takes no option of its own, so X's -display
// and -name are left too, and the message says that the window system
// running is not X.
void ProgramCommandLineTest::optionsQtLeaves_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("an option nobody knows") << QStringList{"-no-such-option"} << "'-no-such-option'";
    QTest::newRow("two dashes, an option nobody knows") << QStringList{"--no-such-option"} << "'--no-such-option'";
    QTest::newRow("Qt option without its value") << QStringList{"-style"} << "'-style'";
    QTest::newRow("two dashes, Qt option without its value") << QStringList{"--style"} << "'--style'";
    QTest::newRow("after options Qt took") << QStringList{"-reverse", "--qdebug", "-wrong"} << "'-wrong'";
    QTest::newRow("X's option, on another platform") << QStringList{"-display", kNoX11Display} << "'-display'";
    QTest::newRow("X's option with two dashes, on another platform") << QStringList{"--name", "days"} << "'--name'";
    QTest::newRow("X's -geometry, on another platform, beside --version")
        << QStringList{"-geometry", "300x200+10+10", "--version"} << "'-geometry'";
}

void ProgramCommandLineTest::optionsQtLeaves()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const Run run = RunProgram(QStringList{"-platform", "offscreen"} + arguments);
    VerifyUsageError(run, named);
    QVERIFY2(run.err.contains(QStringLiteral("nor Qt on \"offscreen\" takes it")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("the window system running is not X")), qPrintable(run.err));
}

void ProgramCommandLineTest::noDisplayWithoutOptions()
{
    const Run run = RunProgram({});
    VerifyNoDisplayEnd(run);
    QVERIFY2(run.err.contains(QStringLiteral("neither WAYLAND_DISPLAY nor DISPLAY is set")), qPrintable(run.err));
}

// With -platform or -display the user has said where the windows go: Qt,
// not the missing DISPLAY, must answer, here by failing to reach that place,
// which the program then names.
void ProgramCommandLineTest::displayOptionsReachQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("-platform") << QStringList{"-platform", "no-such-platform"}
                               << "platform plugin \"no-such-platform\" is not installed";
    QTest::newRow("-display") << QStringList{"-display", kNoX11Display}
                              << QStringLiteral("no X server answers on -display \"%1\"").arg(kNoX11Display);
}

void ProgramCommandLineTest::displayOptionsReachQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const Run run = RunProgram(arguments);
    VerifyNoDisplayEnd(run);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
}

// Displays named but not there. Where the session names one display, that
// one is tried alone; where it names both, X, then Wayland; where the user
// names a platform, that one alone.
void ProgramCommandLineTest::unreachableDisplay_data()
{
    const QString x11 = QStringLiteral("no X server answers on DISPLAY \"%1\"").arg(kNoX11Display);
    const QString wayland = QStringLiteral("no Wayland compositor answers on WAYLAND_DISPLAY \"%1\"").arg(kNoWaylandDisplay);
    const QString setX11 = QStringLiteral("DISPLAY=") + kNoX11Display;
    const QString setWayland = QStringLiteral("WAYLAND_DISPLAY=") + kNoWaylandDisplay;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("displays");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("notNamed");
    QTest::newRow("X only") << QStringList{} << QStringList{setX11} << QStringList{x11} << QStringList{"Wayland"};
    QTest::newRow("X only, in a session calling itself Wayland")
        << QStringList{} << QStringList{setX11, "XDG_SESSION_TYPE=wayland"} << QStringList{x11}
        << QStringList{"Wayland"};
    QTest::newRow("Wayland only") << QStringList{} << QStringList{setWayland} << QStringList{wayland}
                                  << QStringList{"X server", "X display"};
    QTest::newRow("both: X, then Wayland") << QStringList{} << QStringList{setX11, setWayland}
                                           << QStringList{x11 + "; " + wayland} << QStringList{};
    QTest::newRow("both, in a session calling itself Wayland: X, then Wayland")
        << QStringList{} << QStringList{setX11, setWayland, "XDG_SESSION_TYPE=wayland"}
        << QStringList{x11 + "; " + wayland} << QStringList{};
    QTest::newRow("both, -platform wayland") << QStringList{"-platform", "wayland"} << QStringList{setX11, setWayland}
                                             << QStringList{wayland} << QStringList{"X server", "X display"};
    QTest::newRow("both, -display: X alone")
        << QStringList{"-display", kNoX11Display} << QStringList{setX11, setWayland}
        << QStringList{QStringLiteral("no X server answers on -display \"%1\"").arg(kNoX11Display)}
        << QStringList{"Wayland"};
    QTest::newRow("both, QT_QPA_PLATFORM's own list") << QStringList{}
        << QStringList{setX11, setWayland, "QT_QPA_PLATFORM=wayland;xcb"} << QStringList{wayland + "; " + x11}
        << QStringList{};
    QTest::newRow("both, QT_QPA_PLATFORM=xcb") << QStringList{} << QStringList{setX11, setWayland, "QT_QPA_PLATFORM=xcb"}
                                               << QStringList{x11} << QStringList{"Wayland"};
    QTest::newRow("both, QT_QPA_PLATFORM=wayland")
        << QStringList{} << QStringList{setX11, setWayland, "QT_QPA_PLATFORM=wayland"} << QStringList{wayland}
        << QStringList{"X server", "X display"};
    QTest::newRow("both, -platform xcb over QT_QPA_PLATFORM")
        << QStringList{"-platform", "xcb"} << QStringList{setX11, setWayland, "QT_QPA_PLATFORM=wayland"}
        << QStringList{x11} << QStringList{"Wayland"};
    QTest::newRow("QT_QPA_PLATFORM=xcb, no DISPLAY")
        << QStringList{} << QStringList{setWayland, "QT_QPA_PLATFORM=xcb"}
        << QStringList{"no X display is named (DISPLAY is not set)"} << QStringList{"Wayland"};
}

void ProgramCommandLineTest::unreachableDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, displays);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    const Run run = RunProgram(arguments, displays);
    VerifyNoDisplayEnd(run);
    QVERIFY2(run.err.startsWith(QStringLiteral("orvalen: no graphical display can be reached: ")), qPrintable(run.err));
    for (const QString& text : named)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    for (const QString& text : notNamed)
        QVERIFY2(!run.err.contains(text), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Start orvalen in a desktop session")), qPrintable(run.err));
}

// A Qt installation without the Wayland plugin: the program, copied beside a
// qt.conf, finds its plugins in a folder of the test's holding only Qt's X
// plugin. (QT_PLUGIN_PATH and QT_QPA_PLATFORM_PLUGIN_PATH only add folders
// to Qt's own.)
void ProgramCommandLineTest::missingPlatformPlugin_data()
{
    const QString wayland = QStringLiteral("Qt's platform plugin \"wayland\" is not installed (Debian package qt6-wayland)");
    QTest::addColumn<QStringList>("displays");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("Wayland only") << QStringList{"WAYLAND_DISPLAY=" + kNoWaylandDisplay} << QStringList{wayland};
    QTest::newRow("both: X, then Wayland missing")
        << QStringList{"WAYLAND_DISPLAY=" + kNoWaylandDisplay, "DISPLAY=" + kNoX11Display}
        << QStringList{"no X server answers on DISPLAY \"" + kNoX11Display + "\"; " + wayland};
}

void ProgramCommandLineTest::missingPlatformPlugin()
{
    QFETCH(QStringList, displays);
    QFETCH(QStringList, named);
    const QTemporaryDir install;
    QVERIFY(install.isValid());
    const QDir root(install.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("plugins/platforms")));
    const QString program = root.filePath(QStringLiteral("bin/orvalen"));
    QVERIFY(QFile::copy(QStringLiteral(ORVALEN_PROGRAM_PATH), program));
    QFile qtConf(root.filePath(QStringLiteral("bin/qt.conf")));
    QVERIFY(qtConf.open(QIODevice::WriteOnly));
    qtConf.write("[Paths]\nPrefix=..\nPlugins=plugins\n");
    qtConf.close();
    // The program links the Qt the test links.
    const QString x11Plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so");
    QVERIFY2(QFile::exists(x11Plugin), qPrintable(x11Plugin));
    QVERIFY(QFile::link(x11Plugin, root.filePath(QStringLiteral("plugins/platforms/libqxcb.so"))));

    const Run run = RunProgram({}, displays, program);
    VerifyNoDisplayEnd(run);
    for (const QString& text : named)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Install the missing plugin")), qPrintable(run.err));
}

// A launcher or file manager may pass a file along: once Qt has taken its
// options and their values, the program notes what is left and goes on, on
// Qt's offscreen platform here.
void ProgramCommandLineTest::strayArgumentsAreNotedAndIgnored_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("note");
    QTest::newRow("a date") << QStringList{"15.3.1985"} << "orvalen: ignoring the argument '15.3.1985'";
    QTest::newRow("a path and Qt's options")
        << QStringList{"/home/user/notes.txt", "-style", "fusion", "-qwindowtitle", "Days", "-reverse", "-qdebug"}
        << "orvalen: ignoring the argument '/home/user/notes.txt'";
    QTest::newRow("two, the second after --") << QStringList{"a", "--", "-x"}
                                              << "orvalen: ignoring the arguments 'a' '-x'";
    QTest::newRow("our option and Qt's after --") << QStringList{"--", "--help", "-platform", "xcb"}
                                                  << "orvalen: ignoring the arguments '--help' '-platform' 'xcb'";
}

void ProgramCommandLineTest::strayArgumentsAreNotedAndIgnored()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, note);
    const RunningStart start = StartAndEnd(QStringList{"-platform", "offscreen"} + arguments, {});
    QVERIFY2(start.ranOn, qPrintable(start.firstLine + u'\n' + start.rest));
    QCOMPARE(start.qtLines, QStringList());
    QCOMPARE(start.firstLine, note + QStringLiteral(": orvalen needs no arguments"));
    QVERIFY2(!start.rest.contains(QStringLiteral("Usage:")), qPrintable(start.rest));
}

// Without a display the windows cannot open, and that is what the program
// says: what Qt would have left of the command line is not known.
void ProgramCommandLineTest::strayArgumentsWithoutDisplay()
{
    VerifyNoDisplayEnd(RunProgram({"15.3.1985", "-style", "fusion"}));
}

// A platform that fails before another starts: the program runs on the
// second, and one line names the failure and where the windows went instead
// of Qt's warnings. Qt's offscreen platform, which needs no display, stands
// for the Wayland a desktop would offer after its X display.
void ProgramCommandLineTest::fallbackNoted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("displays");
    QTest::addColumn<QString>("line");
    QTest::newRow("QT_QPA_PLATFORM: X, then offscreen")
        << QStringList{} << QStringList{"DISPLAY=" + kNoX11Display, "QT_QPA_PLATFORM=xcb;offscreen"}
        << QStringLiteral("orvalen: no X server answers on DISPLAY \"%1\"; the windows open on \"offscreen\" instead.")
               .arg(kNoX11Display);
    QTest::newRow("-platform with -display: X, then offscreen")
        << QStringList{"-platform", "xcb;offscreen", "-display", kNoX11Display} << QStringList{}
        << QStringLiteral("orvalen: no X server answers on -display \"%1\"; the windows open on \"offscreen\" instead.")
               .arg(kNoX11Display);
}

void ProgramCommandLineTest::fallbackNoted()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, displays);
    QFETCH(QString, line);
    // The program runs on: its first line is read, then it is ended.
    const RunningStart start = StartAndEnd(arguments, displays);
    QVERIFY2(start.ranOn, qPrintable(start.firstLine + u'\n' + start.rest));
    QCOMPARE(start.qtLines, QStringList());
    QCOMPARE(start.firstLine, line);
    QVERIFY2(!start.rest.contains(QStringLiteral("qt.qpa")) && !start.rest.contains(QStringLiteral("Could not")),
             qPrintable(start.rest));
}

QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "test_program_command_line.moc"
