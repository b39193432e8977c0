#pragma once
#include "platform/accessibility/AccessibleTextWidget.h"

namespace orvalen::platform {

class FieldEdit;

// A field as screen readers read it: an editable text, named by its label,
// whose text they can read by character, word or line, select and edit.
// Its role, states and texts are those of Qt's own line edit (6.4, 6.8 and
// 6.11), asked each time: editable always, read-only as well while it is, a
// password field whose text is hidden (up to Qt 6.9) or told as it shows,
// masked (from 6.10), described by its placeholder when nothing else
// describes it.
// Qt's own line-edit interface (6.4 and 6.8 alike) answers every offset's text
// attributes with an empty run, from which Orca takes each field's text one
// character short ("1985" read as "198"); here one run covers the whole text
// and says its language, the language of the window the field is in, and its
// text at, before and after an offset comes from TextPieces, which always
// ends (AccessibleTextWidget). Its cursor, selection and places are the
// field's.
class AccessibleFieldEdit : public AccessibleTextWidget, public QAccessibleEditableTextInterface {
public:
    explicit AccessibleFieldEdit(FieldEdit* field);
    using AccessibleTextWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface: the field's cursor, selection and places.
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    int selectionCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface: edits made by assistive technology
    // count as typed, so the field's typing limit applies to them.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    // A password field's text is not told, as Qt's own line edit does not.
    bool hidesText() const override;
    // The text as a screen reader may read it: as it shows, from Qt 6.10.
    QString toldText() const override;

private:
    FieldEdit* field() const;
};

} // namespace orvalen::platform
