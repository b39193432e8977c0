#pragma once
// What the probes of Qt's faults share. Each probe runs Qt's own path, the
// one a mend in platform/ stands in for, and passes while Qt still fails
// there. Once a Qt no longer fails, the probe fails, naming the mend that can
// go and how: kept for older Qt behind a version check, or removed once the
// oldest Qt the program supports lacks the fault as well.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

namespace qtfault {

// The oldest Qt the program supports (Debian 12's).
inline constexpr char kOldestQt[] = "6.4";

// The message of a probe whose fault is gone from the Qt it runs on.
inline QString FaultGone(const char* mend, const QString& seen)
{
    const QStringList version = QString::fromLatin1(qVersion()).split(u'.');
    const QString check = QStringLiteral("QT_VERSION_CHECK(%1, %2, %3)")
                              .arg(version.value(0), version.value(1, QStringLiteral("0")),
                                   version.value(2, QStringLiteral("0")));
    return QStringLiteral("Qt %1 no longer has the fault that %2 mends: %3. "
                          "Retire %2: guard it by `#if QT_VERSION < %4` so that it stays for older Qt, "
                          "or remove it once Qt %5, the oldest the program supports, lacks the fault too "
                          "(then update the map of Qt mends in docs/DEVELOPING.md).")
        .arg(QString::fromLatin1(qVersion()), QLatin1String(mend), seen, check, QLatin1String(kOldestQt));
}

// How a probe run as a child process of itself ended.
struct ChildRun {
    bool finished = false; // false: still running when its time was up, then killed
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = 0;      // the exit status, or the signal that ended it
    QString output;        // standard output and error together
};

// Runs this test executable again with `arguments` (a probe's child mode),
// for at most `limitMs`; a child still running then is killed. `environment`
// replaces the test's own where given. With a `mark`, the time counts from
// the moment the child writes it (its start, slow under the sanitizers on a
// busy machine, is given up to 30 s of its own).
inline ChildRun RunSelf(const QStringList& arguments, int limitMs,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                        const QByteArray& mark = QByteArray())
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    ChildRun run;
    if (!child.waitForStarted(10000)) {
        run.finished = true;
        run.exitCode = -1;
        run.output = child.errorString();
        return run;
    }
    QByteArray output;
    if (!mark.isEmpty()) {
        QDeadlineTimer start(30000);
        while (!output.contains(mark) && child.state() == QProcess::Running && !start.hasExpired())
            if (child.waitForReadyRead(int(start.remainingTime())))
                output += child.readAll();
    }
    run.finished = child.waitForFinished(limitMs);
    if (!run.finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    run.status = child.exitStatus();
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(output + child.readAll());
    return run;
}

// The message of a probe whose child ended in a way the probe does not read
// (a crash, a failure of its own): that tells neither that Qt still has the
// fault nor that it lost it, so it must not pass for either.
inline QString ProbeBroke(const ChildRun& run)
{
    const QString how = !run.finished ? QStringLiteral("was still running when its time was up")
                        : run.status == QProcess::CrashExit
                            ? QStringLiteral("was ended by signal %1").arg(run.exitCode)
                            : QStringLiteral("ended with status %1").arg(run.exitCode);
    return QStringLiteral("the probe broke, which says nothing of Qt's fault: its child %1; it wrote: %2")
        .arg(how, run.output.trimmed());
}

} // namespace qtfault

// Fails, as the probe being broken and not as the fault being gone, where
// the child did not end as `ranAsPlanned` says it should.
#define QTFAULT_PROBE_RAN(ranAsPlanned, run) QVERIFY2((ranAsPlanned), qPrintable(qtfault::ProbeBroke(run)))

// Passes while `faulty` holds (Qt still fails as the mend assumes); fails,
// naming the mend and how to retire it, once it does not.
#define QTFAULT_STILL_THERE(faulty, mend, seen) \
    QVERIFY2((faulty), qPrintable(qtfault::FaultGone((mend), (seen))))
