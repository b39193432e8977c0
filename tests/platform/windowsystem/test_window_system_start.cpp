// Qt's messages while the program connects to its display: held back, then
// passed on once connected, even while other threads are logging as the
// watch ends; and not lost when QT_FATAL_WARNINGS makes a held one fatal.

#include "platform/windowsystem/unix/PlatformStartWatch.h"

#include <QCoreApplication>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using orvalen::platform::DisplaySettings;
using orvalen::platform::WindowSystemChoice;
using orvalen::platform::PlatformStartWatch;

namespace {

// What reached the handler that stood before the watch.
QMutex g_printedMutex;
QStringList g_printed;

void Record(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_printedMutex);
    g_printed << message;
}

DisplaySettings Offscreen()
{
    DisplaySettings settings;
    settings.qtPlatform = "offscreen";
    return settings;
}

constexpr char kFatalChild[] = "--held-then-fatal";

// Run as a child under QT_FATAL_WARNINGS=1: a message held back, then a
// warning, which Qt makes fatal. Both must be printed before Qt aborts.
[[noreturn]] void HeldThenFatal()
{
    PlatformStartWatch start(Offscreen(), WindowSystemChoice{false, "offscreen"});
    qInfo("held while connecting");
    qWarning("made fatal");
    std::_Exit(0); // not reached: Qt aborts on the fatal warning
}

} // namespace

class TestWindowSystemStart : public QObject {
    Q_OBJECT
private slots:
    void heldUntilConnected();
    void threadsLoggingAsTheWatchEnds();
    void heldMessagesPrintedBeforeFatalWarning();
};

void TestWindowSystemStart::heldUntilConnected()
{
    g_printed.clear();
    const QtMessageHandler before = qInstallMessageHandler(Record);
    {
        PlatformStartWatch start(Offscreen(), WindowSystemChoice{false, "offscreen"});
        qWarning("first");
        qInfo("second");
        QCOMPARE(g_printed, QStringList());
        start.connected();
        QCOMPARE(g_printed, (QStringList{"first", "second"}));
        qWarning("after");
        QCOMPARE(g_printed, (QStringList{"first", "second", "after"}));
    }
    qInstallMessageHandler(before);
}

// Each thread logs numbered messages until told to stop; the watch ends
// while they run. Every message must come out exactly once, and none may
// touch a watch that is gone (the sanitizer build sees that).
void TestWindowSystemStart::threadsLoggingAsTheWatchEnds()
{
    for (int round = 0; round < 20; ++round) {
        g_printed.clear();
        const QtMessageHandler before = qInstallMessageHandler(Record);
        std::atomic<bool> stop = false;
        std::atomic<int> started = 0;
        std::vector<std::thread> threads;
        std::vector<int> logged(4, 0);
        {
            PlatformStartWatch start(Offscreen(), WindowSystemChoice{false, "offscreen"});
            for (int t = 0; t < 4; ++t)
                threads.emplace_back([t, &stop, &started, &logged] {
                    ++started;
                    while (!stop)
                        qWarning("%d:%d", t, logged[t]++);
                });
            while (started < 4)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 5)));
            start.connected();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            stop = true;
            for (std::thread& thread : threads)
                thread.join();
        }
        qInstallMessageHandler(before);

        QSet<QString> expected;
        for (int t = 0; t < 4; ++t)
            for (int n = 0; n < logged[t]; ++n)
                expected.insert(QStringLiteral("%1:%2").arg(t).arg(n));
        QCOMPARE(g_printed.size(), expected.size());
        QCOMPARE(QSet<QString>(g_printed.begin(), g_printed.end()), expected);
    }
}

void TestWindowSystemStart::heldMessagesPrintedBeforeFatalWarning()
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({kFatalChild});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start();
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString printed = QString::fromLocal8Bit(child.readAllStandardError());
    const qsizetype held = printed.indexOf(QStringLiteral("held while connecting"));
    const qsizetype fatal = printed.indexOf(QStringLiteral("made fatal"));
    QVERIFY2(held >= 0 && fatal > held, qPrintable(printed));
}

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], kFatalChild) == 0)
        HeldThenFatal();
    QCoreApplication app(argc, argv);
    TestWindowSystemStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_system_start.moc"
