#include "PushButton.h"

#include <QPointer>
#include <QShortcutEvent>

namespace orvalen::platform {

PushButton::PushButton(QWidget* parent)
    : PushButton(QString(), parent)
{
}

PushButton::PushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    m_pressedLook.setSingleShot(true);
    m_pressedLook.setInterval(kPressedLookMs);
    connect(&m_pressedLook, &QTimer::timeout, this, [this] { setDown(false); });
}

bool PushButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // Only the button's own mnemonic, and only when it is the one button
        // answering the keys: Qt moves the focus between buttons sharing a
        // mnemonic, and that stays as it is.
        if (!shortcut->isAmbiguous() && shortcut->key() == this->shortcut()) {
            if (!m_pressedLook.isActive())
                clickAtOnce();
            return true;
        }
    }
    return QPushButton::event(event);
}

void PushButton::clickAtOnce()
{
    QPointer<PushButton> alive(this);
    click();
    // The handler may have closed the window, or deleted the button.
    if (!alive || !isVisible() || !isEnabled())
        return;
    setDown(true);
    m_pressedLook.start();
}

void PushButton::endPressedLook()
{
    // A real press during the look starts from an up button, or Qt would
    // take the look for the press and lose the click when it ends.
    if (m_pressedLook.isActive()) {
        m_pressedLook.stop();
        setDown(false);
    }
}

void PushButton::mousePressEvent(QMouseEvent* event)
{
    endPressedLook();
    QPushButton::mousePressEvent(event);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    endPressedLook();
    QPushButton::keyPressEvent(event);
}

} // namespace orvalen::platform
