#include "platform/controls/AccessibleFieldEdit.h"

#include "platform/controls/FieldEdit.h"

#include <algorithm>

namespace orvalen::platform {

AccessibleFieldEdit::AccessibleFieldEdit(FieldEdit* field)
    : AccessibleTextWidget(field, QAccessible::EditableText)
{
    // What the field controls, as Qt tells it: whatever its edits and its
    // Enter are connected to.
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

FieldEdit* AccessibleFieldEdit::field() const
{
    return static_cast<FieldEdit*>(widget());
}

// Up to Qt 6.9 Qt's own line edit told nothing of a password field's text
// but its value, a "*" for each character; from 6.10 it tells the text as
// the field shows it, masked with the style's character (nothing for no
// echo), everywhere.
constexpr bool kTextToldAsShown = QT_VERSION >= QT_VERSION_CHECK(6, 10, 0);

bool AccessibleFieldEdit::hidesText() const
{
    return !kTextToldAsShown && field()->echoMode() != QLineEdit::Normal;
}

// A field's own text is told as it is: it shows as it is but for a line
// break, which it shows as a space and which the text pieces still read as
// one.
QString AccessibleFieldEdit::toldText() const
{
    return kTextToldAsShown && field()->echoMode() != QLineEdit::Normal ? field()->displayText() : field()->text();
}

void* AccessibleFieldEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return AccessibleTextWidget::interface_cast(type);
}

QString AccessibleFieldEdit::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Value && (kTextToldAsShown || field()->echoMode() == QLineEdit::Normal))
        text = toldText();
    else if (t == QAccessible::Value && field()->echoMode() != QLineEdit::NoEcho)
        text = QString(field()->text().size(), u'*');
    if (text.isEmpty())
        text = AccessibleTextWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Description)
        text = field()->placeholderText();
    return text;
}

void AccessibleFieldEdit::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        AccessibleTextWidget::setText(t, text);
}

QAccessible::State AccessibleFieldEdit::state() const
{
    QAccessible::State state = AccessibleTextWidget::state();
    // Editable is what kind of text it is; read-only, whether it can be
    // edited now. Qt's line edit tells both of a read-only one.
    state.editable = true;
    state.readOnly = field()->isReadOnly();
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

int AccessibleFieldEdit::cursorPosition() const
{
    return field()->cursorPosition();
}

void AccessibleFieldEdit::setCursorPosition(int position)
{
    field()->setCursorPosition(clamped(position));
}

QRect AccessibleFieldEdit::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return QRect();
    const QRect local = field()->characterRectangle(offset);
    return QRect(field()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleFieldEdit::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = field()->mapFromGlobal(point);
    if (!field()->rect().contains(local))
        return -1;
    return field()->cursorPositionAt(local);
}

int AccessibleFieldEdit::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void AccessibleFieldEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

void AccessibleFieldEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleFieldEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void AccessibleFieldEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    startOffset = clamped(startOffset);
    endOffset = clamped(endOffset);
    field()->setSelection(startOffset, endOffset - startOffset);
}

void AccessibleFieldEdit::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to keep its cursor in view: past the end first, so
    // that the start ends up in view as well.
    field()->setCursorPosition(clamped(endIndex));
    field()->setCursorPosition(clamped(startIndex));
}

void AccessibleFieldEdit::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleFieldEdit::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void AccessibleFieldEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    startOffset = clamped(startOffset);
    endOffset = std::max(startOffset, clamped(endOffset));
    if (startOffset == endOffset && text.isEmpty())
        return;
    FieldEdit* const edit = field();
    edit->setSelection(startOffset, endOffset - startOffset);
    if (text.isEmpty())
        edit->del();
    else
        edit->insert(text);
}

} // namespace orvalen::platform
