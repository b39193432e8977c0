/*
 * Answers a screen reader's questions about one string, which each query fetches anew through
 * toldText(), so no copy can go stale. Offsets are first resolved through orCursor() or clamped();
 * pieces are then cut by the TextPieces functions and handed back through AnswerPiece(). Where
 * hidesText() is true, the queries that return text give none. The caret, selection and geometry
 * methods are fixed answers or do nothing until a subclass overrides them.
 */
#include "platform/accessibility/AccessibleTextWidget.h"

#include "platform/accessibility/TextPieces.h"

#include <QLocale>
#include <QWidget>

#include <algorithm>

namespace orvalen::platform {
namespace {

// No piece of a hidden text, as Qt's line edit answers.
TextPiece HiddenPiece()
{
    return {QString(), -1, -1};
}

} // namespace

// The cursor is asked through the virtual call, so a subclass's own caret counts; -1 passes
// through unchanged.
int AccessibleTextWidget::orCursor(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

// Turns -1 into 0, the start, so a caller for whom -1 means the end must test for it first.
int AccessibleTextWidget::clamped(int offset) const
{
    return std::clamp(orCursor(offset), 0, characterCount());
}

QString AccessibleTextWidget::text(int startOffset, int endOffset) const
{
    startOffset = clamped(startOffset);
    // With "Hello", (2, -1) becomes 2 to 5 and gives "llo"; (4, 2) is a reversed range and gives
    // an empty string.
    endOffset = endOffset == -1 ? characterCount() : clamped(endOffset);
    if (startOffset >= endOffset || hidesText())
        return QString();
    return toldText().mid(startOffset, endOffset - startOffset);
}

int AccessibleTextWidget::characterCount() const
{
    return int(toldText().size());
}

// The answer is the same for every offset; an empty text gives the run 0 to 0.
QString AccessibleTextWidget::attributes(int offset, int* startOffset, int* endOffset) const
{
    Q_UNUSED(offset);
    // One style for the whole text; a caret at the very end is in that run too.
    *startOffset = 0;
    *endOffset = characterCount();
    return QStringLiteral("language:%1;").arg(widget()->locale().bcp47Name());
}

QString AccessibleTextWidget::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const
{
    if (hidesText())
        return AnswerPiece(HiddenPiece(), startOffset, endOffset);
    // Not clamped(): that would turn -1 into the start, while TextBeforeOffset takes it as the
    // end.
    return AnswerPiece(TextBeforeOffset(toldText(), orCursor(offset), boundaryType), startOffset, endOffset);
}

QString AccessibleTextWidget::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const
{
    if (hidesText())
        return AnswerPiece(HiddenPiece(), startOffset, endOffset);
    return AnswerPiece(TextAfterOffset(toldText(), orCursor(offset), boundaryType), startOffset, endOffset);
}

QString AccessibleTextWidget::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    if (hidesText())
        return AnswerPiece(HiddenPiece(), startOffset, endOffset);
    return AnswerPiece(TextAtOffset(toldText(), orCursor(offset), boundaryType), startOffset, endOffset);
}

// Unless overridden, this makes an offset of -2 mean the start of the text.
int AccessibleTextWidget::cursorPosition() const
{
    return 0;
}

void AccessibleTextWidget::setCursorPosition(int position)
{
    Q_UNUSED(position);
}

QRect AccessibleTextWidget::characterRect(int offset) const
{
    Q_UNUSED(offset);
    return QRect();
}

int AccessibleTextWidget::offsetAtPoint(const QPoint& point) const
{
    Q_UNUSED(point);
    return -1;
}

int AccessibleTextWidget::selectionCount() const
{
    return 0;
}

// Both offsets are written even though there is no selection, so the caller never reads unset
// values.
void AccessibleTextWidget::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    Q_UNUSED(selectionIndex);
    *startOffset = *endOffset = 0;
}

void AccessibleTextWidget::addSelection(int startOffset, int endOffset)
{
    Q_UNUSED(startOffset);
    Q_UNUSED(endOffset);
}

void AccessibleTextWidget::removeSelection(int selectionIndex)
{
    Q_UNUSED(selectionIndex);
}

void AccessibleTextWidget::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    Q_UNUSED(selectionIndex);
    Q_UNUSED(startOffset);
    Q_UNUSED(endOffset);
}

void AccessibleTextWidget::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(startIndex);
    Q_UNUSED(endIndex);
}

} // namespace orvalen::platform
