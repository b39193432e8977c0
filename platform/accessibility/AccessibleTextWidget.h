#pragma once
#include "platform/accessibility/AccessibleQtWidgets.h"

namespace orvalen::platform {

// A widget whose text assistive technology reads by pieces (characters,
// words, sentences, lines), as Qt shares one text interface between its
// text widgets: a field, and an alert's description. What they share is
// here: the text as it may be told (toldText()), offsets from outside (-2
// for the cursor's, -1 for the end), one run over the whole text in the
// language of the widget's window (so that a voice for it is chosen: Qt's
// own interfaces answer every offset with an empty run, from which Orca takes
// a field's text one character short), and pieces from TextPieces, which
// always end.
//
// By itself the text is read-only and drawn as no one text: its caret stays
// at its start, nothing of it is selected or scrolled, and it has no places
// on screen. A text that has a cursor, a selection and places (a field)
// says so by overriding those.
class AccessibleTextWidget : public AccessibleShownWidget, public QAccessibleTextInterface {
public:
    using AccessibleShownWidget::AccessibleShownWidget;
    using AccessibleShownWidget::text;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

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

protected:
    // The text as a screen reader may read it, worked out on each call.
    virtual QString toldText() const = 0;
    // Whether the text is kept from screen readers (a password field's, as
    // Qt's own line edit keeps it): its length is told, no piece of it.
    virtual bool hidesText() const { return false; }

    // Offsets from outside: -2 means the cursor's; clamped, also to the text.
    int orCursor(int offset) const;
    int clamped(int offset) const;
};

} // namespace orvalen::platform
