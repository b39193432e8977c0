#include "platform/controls/PushButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace orvalen::platform {

namespace {

QKeySequence KeyOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers ignored = Qt::KeypadModifier | Qt::GroupSwitchModifier;
    return QKeySequence(QKeyCombination(event->modifiers() & ~ignored, Qt::Key(event->key())));
}

// The one button in the window that key is the mnemonic of, if that is one
// of ours; with none, or several, Qt's shortcut machinery decides.
PushButton* SoleButtonFor(QWidget* window, const QKeySequence& key)
{
    PushButton* found = nullptr;
    int count = 0;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && button->shortcut() == key) {
            ++count;
            found = qobject_cast<PushButton*>(button);
        }
    }
    return count == 1 ? found : nullptr;
}

// Clicks the button when the key press itself reaches the focused control
// (or, ignored there, its window): after any application-wide filter, the
// screen reader's included, has let it through.
class MnemonicPress : public QObject {
public:
    using QObject::QObject;

    void expect(PushButton* button, const QKeySequence& key, QWidget* focused)
    {
        m_button = button;
        m_key = key;
        focused->installEventFilter(this);
        focused->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    QPointer<PushButton> m_button;
    QKeySequence m_key;
};

} // namespace

// Takes a mnemonic's key away from Qt's shortcut machinery while the key is
// still on its way: the focused control is told the key is its own, so Qt
// delivers it as an ordinary key press, in order with the others.
class MnemonicKeys : public QObject {
public:
    static void install()
    {
        static QPointer<MnemonicKeys> installed;
        if (!installed && qApp) {
            installed = new MnemonicKeys(qApp);
            qApp->installEventFilter(installed);
        }
    }

    // A key held down repeats, and its repeats are the same press. A key
    // press says whether it is a repeat; a shortcut event does not, so there
    // a press within the pressed look, as within Qt's own 100 ms, is taken
    // for one.
    static void clickUnlessRepeat(PushButton* button, const QKeyEvent* press)
    {
        if (!press->isAutoRepeat())
            button->clickAtOnce();
    }
    static void clickUnlessWithinLook(PushButton* button)
    {
        if (!button->m_pressedLook.isActive())
            button->clickAtOnce();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* focused = static_cast<QWidget*>(watched);
        const QKeySequence key = KeyOf(static_cast<QKeyEvent*>(event));
        PushButton* button = SoleButtonFor(focused->window(), key);
        if (!button)
            return false;
        m_press.expect(button, key, focused);
        event->accept();
        return true;
    }

private:
    using QObject::QObject;

    MnemonicPress m_press{this};
};

bool MnemonicPress::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_button)
        return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    if (KeyOf(press) != m_key)
        return false;
    PushButton* const button = m_button;
    m_button = nullptr;
    MnemonicKeys::clickUnlessRepeat(button, press);
    return true;
}

PushButton::PushButton(QWidget* parent)
    : PushButton(QString(), parent)
{
}

PushButton::PushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    MnemonicKeys::install();
    m_pressedLook.setSingleShot(true);
    m_pressedLook.setInterval(kPressedLookMs);
    connect(&m_pressedLook, &QTimer::timeout, this, [this] { setDown(false); });
}

bool PushButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // Reached only where no control had the focus to take the key. Only
        // the button's own mnemonic, and only when it is the one button
        // answering the keys: Qt moves the focus between buttons sharing a
        // mnemonic, and that stays as it is.
        if (!shortcut->isAmbiguous() && shortcut->key() == this->shortcut()) {
            MnemonicKeys::clickUnlessWithinLook(this);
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
