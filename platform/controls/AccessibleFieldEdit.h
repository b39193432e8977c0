#pragma once
#include "platform/accessibility/AccessibleQtWidgets.h"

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
// and says its language, the language of the window the field is in. Its text
// at, before and after an offset comes from TextPieces, which always ends.
class AccessibleFieldEdit : public AccessibleShownWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleFieldEdit(FieldEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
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
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

    // QAccessibleEditableTextInterface: edits made by assistive technology
    // count as typed, so the field's typing limit applies to them.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    FieldEdit* field() const;
    // A password field's text is not told, as Qt's own line edit does not.
    bool hidesText() const;
    // The text as a screen reader may read it: as it shows, from Qt 6.10.
    QString toldText() const;
    // Offsets from outside: -2 means the cursor's; clamped, also to the text.
    int orCursor(int offset) const;
    int clamped(int offset) const;
};

} // namespace orvalen::platform
