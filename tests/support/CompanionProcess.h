#pragma once
// Test helper: runs the built orvalen-weekday (ORVALEN_WEEKDAY_PATH) as a
// user or a script would, and hands back what reached stdout, stderr and the
// exit status.
//
//   void Test::initTestCase() { ForgetLocale(); }  // English unless a test says otherwise
//   const Run run = RunCompanion({"15", "3", "1985"});
//   QCOMPARE(run.out, "Friday\n");
//
// RunCompanion() goes through QProcess: written input, an environment, files
// as standard input or output. SpawnAndWait() (CompanionSpawn.h, POSIX only)
// starts the child itself, for what QProcess cannot arrange or show.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The variables that choose the output language when --lang is not given.
inline const char* const kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// Takes the locale's say over the language away from every run that follows,
// so the default is English wherever the tests run; a run can set its own.
inline void ForgetLocale()
{
    for (const char* variable : kLocaleVariables)
        qunsetenv(variable);
}

inline const QString kUsageLine =
    QStringLiteral("usage: orvalen-weekday [--lang en|bg] [--reform WHEN] [--] [DAY MONTH YEAR]\n");
inline const QString kPrefix = QStringLiteral("orvalen-weekday: ");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

struct Redirection {
    QString standardInput;   // a file to read instead of the written input
    QString standardOutput;  // a file to write instead of the test's pipe
};

inline Run RunCompanion(const QStringList& arguments, const QByteArray& input = {},
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                        const Redirection& redirection = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!redirection.standardInput.isEmpty())
        process.setStandardInputFile(redirection.standardInput);
    if (!redirection.standardOutput.isEmpty())
        process.setStandardOutputFile(redirection.standardOutput);
    process.start(QStringLiteral(ORVALEN_WEEKDAY_PATH), arguments);
    if (!process.waitForStarted())
        qFatal("cannot start %s", ORVALEN_WEEKDAY_PATH);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        qFatal("%s did not finish", ORVALEN_WEEKDAY_PATH);
    if (process.exitStatus() != QProcess::NormalExit)
        qFatal("%s crashed", ORVALEN_WEEKDAY_PATH);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
