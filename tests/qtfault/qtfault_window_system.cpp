// A bare QApplication, without the program's watch over its start
// (PlatformStartWatch, WindowSystemFailure), on the X11 platform with no
// display that answers: Qt ends it by qFatal(), an abort.

#include "tests/qtfault/QtFault.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr char kChild[] = "--bare-application";

// Run as a child: Qt's own start, and nothing else.
int BareApplication(int argc, char** argv)
{
    // The abort should leave no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QApplication app(argc, argv);
    std::printf("started on %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}

// An X display with no server behind it: the first of :97 and up whose
// socket is missing.
QString SilentDisplay()
{
    for (int display = 97; display < 120; ++display)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            return QStringLiteral(":%1").arg(display);
    return QString();
}

} // namespace

class QtFaultWindowSystem : public QObject {
    Q_OBJECT
private slots:
    void noDisplayAborts_data();
    void noDisplayAborts();
};

void QtFaultWindowSystem::noDisplayAborts_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("an X display that does not answer") << SilentDisplay();
    QTest::newRow("no display named") << QString();
}

void QtFaultWindowSystem::noDisplayAborts()
{
    QFETCH(QString, display);
    if (QTest::currentDataTag() == QByteArray("an X display that does not answer"))
        QVERIFY2(!display.isEmpty(), "every display from :97 to :119 has a server");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "QT_FATAL_WARNINGS"})
        environment.remove(QLatin1String(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);

    const QStringList arguments{QLatin1String(kChild), QStringLiteral("-platform"), QStringLiteral("xcb")};
    const qtfault::ChildRun run = qtfault::RunSelf(arguments, 20000, environment);
    // Qt's abort is the fault, an exit of any status its end; any other
    // signal is the probe's own crash.
    const bool aborted = run.status == QProcess::CrashExit && run.exitCode == SIGABRT;
    QTFAULT_PROBE_RAN(run.finished && (aborted || run.status == QProcess::NormalExit), run);
    QTFAULT_STILL_THERE(aborted, "PlatformStartWatch (with WindowSystemFailure)",
                        QStringLiteral("a bare QApplication with -platform xcb and %1 ended with status %2, not by "
                                       "SIGABRT (the program's own one line and status 2 may still be wanted); it "
                                       "wrote: %3")
                            .arg(display.isEmpty() ? QStringLiteral("no DISPLAY")
                                                   : QStringLiteral("DISPLAY=") + display)
                            .arg(run.exitCode)
                            .arg(run.output.trimmed()));
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], kChild) == 0)
        return BareApplication(argc, argv);
    QCoreApplication app(argc, argv);
    QtFaultWindowSystem test;
    return QTest::qExec(&test, argc, argv);
}

#include "qtfault_window_system.moc"
