// Runs the built window program with command-line options and no display at
// all: --help, --version and wrong usage must be answered from the command
// line alone, and Qt's own options must still reach Qt. Then displays that
// cannot be reached: each must end in one line saying so and status 2, not
// in Qt's abort.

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

// Runs the program with no display but those in `displays` ("NAME=value"
// each); a Wayland client finds its compositor's socket in XDG_RUNTIME_DIR,
// which is an empty folder here.
Run RunProgram(const QStringList& arguments, const QStringList& displays = {},
               const QString& program = QStringLiteral(ORVALEN_PROGRAM_PATH))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    const QTemporaryDir runtimeDir;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    for (const QString& display : displays)
        environment.insert(display.section(u'=', 0, 0), display.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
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
    void wrongUsage_data();
    void wrongUsage();
    void noDisplayWithoutOptions();
    void displayOptionsReachQt_data();
    void displayOptionsReachQt();
    void unreachableDisplay_data();
    void unreachableDisplay();
    void missingPlatformPlugin_data();
    void missingPlatformPlugin();
    void strayArgumentsAreNotedAndIgnored_data();
    void strayArgumentsAreNotedAndIgnored();
    void fallbackNoted_data();
    void fallbackNoted();
};

void ProgramCommandLineTest::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("-help, Qt's single-dash style") << QStringList{"-help"};
    QTest::newRow("after a Qt option and its value") << QStringList{"-style", "fusion", "--help"};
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
    // Qt's options, with their values, are let through to Qt.
    QTest::newRow("-style fusion") << QStringList{"-style", "fusion", "--version"};
    QTest::newRow("--style=fusion") << QStringList{"--style=fusion", "--version"};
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
    QTest::newRow("unknown short option") << QStringList{"-x"} << "'x'";
    QTest::newRow("unknown option beside --help") << QStringList{"--help", "--bogus"} << "bogus";
    QTest::newRow("Qt option without its value") << QStringList{"-style"} << "style";
    QTest::newRow("unknown option after an argument") << QStringList{"15.3.1985", "--bogus"} << "bogus";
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

// A launcher or file manager may pass a file along: the program notes it and
// goes on, here as far as finding no display.
void ProgramCommandLineTest::strayArgumentsAreNotedAndIgnored_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("note");
    QTest::newRow("a date") << QStringList{"15.3.1985"} << "orvalen: ignoring the argument '15.3.1985'";
    QTest::newRow("a path and a Qt option")
        << QStringList{"/home/user/notes.txt", "-style", "fusion"}
        << "orvalen: ignoring the argument '/home/user/notes.txt'";
    QTest::newRow("two, the second after --") << QStringList{"a", "--", "-x"}
                                              << "orvalen: ignoring the arguments 'a' '-x'";
}

void ProgramCommandLineTest::strayArgumentsAreNotedAndIgnored()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, note);
    const Run run = RunProgram(arguments);
    VerifyNoDisplayEnd(run, 2);
    QVERIFY2(run.err.startsWith(note + ": orvalen needs no arguments\n"), qPrintable(run.err));
    QVERIFY2(!run.err.contains(QStringLiteral("Usage:")), qPrintable(run.err));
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& display : displays)
        environment.insert(display.section(u'=', 0, 0), display.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(ORVALEN_PROGRAM_PATH), arguments);
    QVERIFY(process.waitForStarted());
    // The program runs on: its first line is read, then it is ended.
    while (!process.canReadLine() && process.state() == QProcess::Running)
        process.waitForReadyRead(30000);
    const QString first = QString::fromLocal8Bit(process.readLine()).chopped(1);
    const bool ranOn = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    const QString rest = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(ranOn, qPrintable(first + u'\n' + rest));
    QCOMPARE(first, line);
    QVERIFY2(!rest.contains(QStringLiteral("qt.qpa")) && !rest.contains(QStringLiteral("Could not")), qPrintable(rest));
}

QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "test_program_command_line.moc"
