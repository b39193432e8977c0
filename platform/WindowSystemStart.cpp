#include "WindowSystemStart.h"

#include "WindowSystemFailure.h"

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

// Qt's message handler is a plain function, so what it needs is here.
struct Watch {
    std::mutex mutex;
    QList<HeldMessage> held;
    DisplaySettings settings;
    std::string requested;
    QtMessageHandler previous = nullptr;
};
Watch* g_watch = nullptr;

std::vector<PlatformAttempt> ReportedAttempts(const QList<HeldMessage>& held)
{
    std::vector<PlatformAttempt> attempts;
    for (const HeldMessage& message : held)
        if (message.type != QtFatalMsg)
            if (auto attempt = ReadPlatformAttempt(message.category.toStdString(), message.text.toStdString()))
                attempts.push_back(*attempt);
    return attempts;
}

std::vector<PlatformAttempt> Attempts(const Watch& watch)
{
    const std::vector<PlatformAttempt> attempts = ReportedAttempts(watch.held);
    return attempts.empty() ? RequestedPlatforms(watch.requested) : attempts;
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

void PassOn(const QList<HeldMessage>& messages)
{
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace

WindowSystemStart::WindowSystemStart(const DisplaySettings& settings, const WindowSystemChoice& choice)
{
    if (g_watch)
        return;
    g_watch = new Watch;
    g_watch->settings = settings;
    g_watch->requested = choice.platform.empty() ? settings.qtPlatform : choice.platform;
    g_watch->previous = qInstallMessageHandler(&WindowSystemStart::Intercept);
    m_watching = true;
}

WindowSystemStart::~WindowSystemStart()
{
    connected();
}

void WindowSystemStart::connected()
{
    if (!m_watching)
        return;
    m_watching = false;
    qInstallMessageHandler(g_watch->previous);
    Watch* watch = g_watch;
    QList<HeldMessage> held;
    {
        // A message from another thread may still be on its way in.
        std::lock_guard lock(watch->mutex);
        held.swap(watch->held);
        g_watch = nullptr;
    }
    // Where a platform started after others failed (an X display that does
    // not answer, with Wayland there), one line says so instead of Qt's
    // warnings about each failure.
    const std::vector<PlatformAttempt> failed = ReportedAttempts(held);
    if (!failed.empty()) {
        held.removeIf([&failed](const HeldMessage& message) { return IsFailureReport(message, failed); });
        const std::string line = ExplainFallback(failed, watch->settings, QGuiApplication::platformName().toStdString());
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    delete watch;
    PassOn(held);
}

void WindowSystemStart::Intercept(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::lock_guard lock(g_watch->mutex);
    if (type != QtFatalMsg) {
        g_watch->held.append({type, QByteArray(context.file), context.line, QByteArray(context.function),
                              QByteArray(context.category), message});
        return;
    }
    // Qt names its platform once one has started; a fatal error after that
    // is no matter of reaching a display, and goes the usual way.
    if (!QGuiApplication::platformName().isEmpty()) {
        qInstallMessageHandler(g_watch->previous);
        PassOn(g_watch->held);
        qt_message_output(type, context, message);
        return;
    }
    // No window system: Qt would abort as soon as this returns.
    const std::string line = ExplainUnreachableDisplay(Attempts(*g_watch), g_watch->settings) + '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(kExitNoDisplay);
}

} // namespace orvalen::platform
