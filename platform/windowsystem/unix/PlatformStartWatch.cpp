#include "platform/windowsystem/unix/PlatformStartWatch.h"

#include "platform/windowsystem/unix/WindowSystemFailure.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace orvalen::platform {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Qt's message handler is a plain function, so what it needs is here. It is
// never destroyed: a thread of Qt's (X11 or Wayland events, the screen
// reader's bus) may be inside the handler as the watch ends, and finds it
// inactive, under the same lock, instead of gone.
struct Watch {
    std::mutex mutex;
    bool active = false;
    QList<HeldMessage> held;
    DisplaySettings settings;
    std::string requested;
    QtMessageHandler previous = nullptr;
};

Watch& TheWatch()
{
    static Watch* const watch = new Watch;
    return *watch;
}

// Set as Qt reads it: empty or 0 is off, anything else makes warnings fatal
// (a count of N makes the Nth fatal; here every one counts, so that none held
// back is lost to the abort).
bool MadeFatalBy(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return false;
    bool isNumber = false;
    const int count = value.toInt(&isNumber, 0);
    return !isNumber || count != 0;
}

// Whether Qt ends the program once this message has been handled.
bool EndsProgram(QtMsgType type)
{
    switch (type) {
    case QtFatalMsg:
        return true;
    case QtCriticalMsg:
        return MadeFatalBy("QT_FATAL_CRITICALS") || MadeFatalBy("QT_FATAL_WARNINGS");
    case QtWarningMsg:
        return MadeFatalBy("QT_FATAL_WARNINGS");
    default:
        return false;
    }
}

std::vector<PlatformAttempt> ReportedAttempts(const QList<HeldMessage>& held)
{
    std::vector<PlatformAttempt> attempts;
    for (const HeldMessage& message : held)
        if (message.type != QtFatalMsg)
            if (auto attempt = ReadPlatformAttempt(message.category.toStdString(), message.text.toStdString()))
                attempts.push_back(*attempt);
    return attempts;
}

std::vector<PlatformAttempt> Attempts(const QList<HeldMessage>& held, const std::string& requested)
{
    std::vector<PlatformAttempt> attempts = ReportedAttempts(held);
    // The platform for reading the command line alone, where it was not
    // asked for, is no attempt to reach a display.
    std::erase_if(attempts, [&requested](const PlatformAttempt& attempt) {
        return StartedForReadingAlone(attempt.plugin, requested);
    });
    return attempts.empty() ? RequestedPlatforms(requested) : attempts;
}

// Qt's own reports of the plugins that failed before one started: its
// report of each failure, and what each failed plugin said of it.
bool IsFailureReport(const HeldMessage& message, const std::vector<PlatformAttempt>& failed)
{
    if (message.category == "qt.qpa.plugin")
        return true;
    for (const PlatformAttempt& attempt : failed)
        if (message.category == QByteArray("qt.qpa.") + QByteArray::fromStdString(attempt.plugin))
            return true;
    return false;
}

// Through the handler that was there before ours (Qt's own prints), never
// through qt_message_output(), which would end the program at the first
// message that QT_FATAL_WARNINGS makes fatal, before the rest are out.
void PassOn(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (handler)
        handler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void PassOn(QtMessageHandler handler, const QList<HeldMessage>& messages)
{
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        PassOn(handler, message.type, context, message.text);
    }
}

// Ends the watch: Qt's messages go their usual way again. Gives what was
// held back, the handler that was there before, and the settings watched for.
QList<HeldMessage> EndWatch(QtMessageHandler& previous, DisplaySettings& settings)
{
    Watch& watch = TheWatch();
    QList<HeldMessage> held;
    {
        std::lock_guard lock(watch.mutex);
        watch.active = false;
        held.swap(watch.held);
        previous = watch.previous;
        settings = watch.settings;
    }
    // A thread still calling through ours now finds the watch inactive and
    // passes its message straight on.
    qInstallMessageHandler(previous);
    return held;
}

} // namespace

PlatformStartWatch::PlatformStartWatch(const DisplaySettings& settings, const WindowSystemChoice& choice)
    : m_noDisplay(choice.noDisplay)
    , m_requested(choice.platform.empty() ? settings.qtPlatform : choice.platform)
{
    Watch& watch = TheWatch();
    std::lock_guard lock(watch.mutex);
    if (watch.active)
        return;
    watch.active = true;
    watch.held.clear();
    watch.settings = settings;
    watch.requested = m_requested;
    watch.previous = qInstallMessageHandler(&PlatformStartWatch::intercept);
    m_watching = true;
}

PlatformStartWatch::~PlatformStartWatch()
{
    connected();
}

bool PlatformStartWatch::reachedDisplay() const
{
    return !StartedForReadingAlone(QGuiApplication::platformName().toStdString(), m_requested);
}

std::string PlatformStartWatch::unreached()
{
    QList<HeldMessage> held;
    DisplaySettings settings;
    if (m_watching) {
        m_watching = false;
        QtMessageHandler previous = nullptr;
        held = EndWatch(previous, settings);
    }
    if (m_noDisplay)
        return ExplainNoDisplay();
    return ExplainUnreachableDisplay(Attempts(held, m_requested), settings);
}

void PlatformStartWatch::connected()
{
    if (!m_watching)
        return;
    m_watching = false;
    QtMessageHandler previous = nullptr;
    DisplaySettings settings;
    QList<HeldMessage> held = EndWatch(previous, settings);
    // Where a platform started after others failed (an X display that does
    // not answer, with Wayland there), one line says so instead of Qt's
    // warnings about each failure.
    const std::vector<PlatformAttempt> failed = ReportedAttempts(held);
    if (!failed.empty()) {
        held.removeIf([&failed](const HeldMessage& message) { return IsFailureReport(message, failed); });
        const std::string line = ExplainFallback(failed, settings, QGuiApplication::platformName().toStdString());
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    PassOn(previous, held);
}

void PlatformStartWatch::intercept(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Watch& watch = TheWatch();
    std::unique_lock lock(watch.mutex);
    if (!watch.active) {
        const QtMessageHandler previous = watch.previous;
        lock.unlock();
        PassOn(previous, type, context, message);
        return;
    }
    if (!EndsProgram(type)) {
        watch.held.append({type, QByteArray(context.file), context.line, QByteArray(context.function),
                           QByteArray(context.category), message});
        return;
    }
    // Qt names its platform once one has started; a fatal message after that
    // is no matter of reaching a display. Neither is a warning made fatal by
    // QT_FATAL_WARNINGS: what was held is printed before Qt aborts.
    if (type != QtFatalMsg || !QGuiApplication::platformName().isEmpty()) {
        PassOn(watch.previous, watch.held);
        watch.held.clear();
        PassOn(watch.previous, type, context, message);
        return;
    }
    // No window system: Qt would abort as soon as this returns.
    const std::string line = ExplainUnreachableDisplay(Attempts(watch.held, watch.requested), watch.settings) + '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(kExitNoDisplay);
}

} // namespace orvalen::platform
