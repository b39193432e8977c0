/*
 * Has a text read out by showing a zero-sized notification widget that carries it as its
 * accessible name; announce() and clear() share that one widget, so each text replaces the last.
 */
#include "platform/accessibility/Announcer.h"

#include "platform/accessibility/AccessibleFactory.h"

namespace orvalen::platform {

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
    , m_notification(new QWidget(this))
{
    SetAccessibleRole(this, QAccessible::StatusBar);
    SetAccessibleRole(m_notification, QAccessible::Notification);
    for (QWidget* widget : {static_cast<QWidget*>(this), m_notification}) {
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->setGeometry(0, 0, 0, 0);
    }
    m_notification->hide();
}

void Announcer::announce(const QString& text)
{
    // Hidden first, so that the same text told twice appears twice.
    m_notification->hide();
    // Named while still hidden, so that it appears already carrying the new text.
    m_notification->setAccessibleName(text);
    m_notification->show();
}

void Announcer::clear()
{
    m_notification->hide();
    m_notification->setAccessibleName(QString());
}

} // namespace orvalen::platform
