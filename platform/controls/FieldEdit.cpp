#include "platform/controls/FieldEdit.h"

#include "platform/accessibility/AccessibleFactory.h"
#include "platform/controls/AccessibleFieldEdit.h"
#include "platform/controls/TypingLimit.h"
#include "texts/IntegerText.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <limits>

namespace orvalen::platform {
namespace {

// Alt held with a key makes a command (a mnemonic, a menu key), not text,
// whatever character the layout puts on the key: with a Latin layout in the
// Bulgarian window Alt+R is no mnemonic there, and QLineEdit would type "r".
// AltGr does type: X reports it as the group switch, Windows as Ctrl+Alt.
bool IsAltCommand(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier)
        && !modifiers.testFlag(Qt::GroupSwitchModifier) && !event->text().isEmpty();
}

} // namespace

// Applies the typing limit inside QLineEdit's own edit cycle, so a cut paste
// or a refused keystroke never shows up as an intermediate text change.
class TypingLimitValidator : public QValidator {
public:
    explicit TypingLimitValidator(QLineEdit* edit)
        : QValidator(edit), m_edit(edit)
    {
    }

    int limit = 0;
    QString lastText; // the text before the edit being validated

    State validate(QString& input, int& pos) const override
    {
        // Setting the text clears the undo history, while anything typed or
        // pasted is itself undoable: text set by the program passes uncut.
        if (!m_edit->isUndoAvailable())
            return Acceptable;

        const FittedText fitted = FitTypedText(lastText, input, pos, limit);
        if (fitted.text == input)
            return Acceptable;
        if (fitted.text == lastText)
            return Invalid; // nothing fits: QLineEdit takes the edit back
        input = fitted.text;
        pos = fitted.cursor;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
};

FieldEdit::FieldEdit(QWidget* parent)
    : QLineEdit(parent)
{
    RegisterAccessibleControl<FieldEdit, AccessibleFieldEdit>(this);
    // QLineEdit cuts every text, pasted or set, at maxLength (32,767 unless
    // told otherwise). Lengths are the typing limit's business alone.
    setMaxLength(std::numeric_limits<int>::max());
    m_limiter = new TypingLimitValidator(this);
    setValidator(m_limiter);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_limiter->lastText = text;
    });
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::changed);
}

void FieldEdit::setTypingLimit(int characters)
{
    m_limiter->limit = std::max(characters, 0);
}

int FieldEdit::typingLimit() const
{
    return m_limiter->limit;
}

std::int32_t FieldEdit::toInteger() const
{
    return ParseInteger(text().toStdString());
}

QRect FieldEdit::characterRectangle(int offset) const
{
    // QLineEdit tells only where it draws its cursor, scrolling included, as
    // a rectangle centred on it; the character's place follows from there.
    const QString shown = text();
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int left = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(cursorPosition()));
    return QRect(left, cursor.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height());
}

void FieldEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsAltCommand(event)) {
        // Not ours: it goes on to the window like any key an edit ignores.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // As a button counts a click: released over the field it was pressed
    // in. A press dragged out to select text and let go elsewhere is none.
    const bool click = m_leftPressed && rect().contains(event->position().toPoint());
    m_leftPressed = false;
    if (click)
        emit clicked();
}

} // namespace orvalen::platform
