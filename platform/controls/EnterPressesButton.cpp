#include "platform/controls/EnterPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace orvalen::platform {
namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

void EnterPressesFocusedButton(QWidget* window)
{
    auto* filter = new EnterFilter(window);
    // Key presses go to the focused widget first: a button sees only those
    // that come while it has the focus.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

} // namespace orvalen::platform
