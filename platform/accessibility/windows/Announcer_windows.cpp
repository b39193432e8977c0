#include "platform/accessibility/Announcer.h"

#include <QAccessible>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#error "Announcements on Windows need Qt 6.8 or later (QAccessibleAnnouncementEvent)"
#endif

namespace orvalen::platform {

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
    , m_notification(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Not on screen, so not in UI Automation's tree either: nothing to read.
    hide();
}

void Announcer::announce(const QString& text)
{
    // From the window, which UI Automation always knows, unlike a hidden
    // widget; the same text told twice is raised twice.
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
}

// A notification event is spoken once and leaves nothing behind.
void Announcer::clear() {}

} // namespace orvalen::platform
