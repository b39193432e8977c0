#include "platform/accessibility/AccessibleAlert.h"

#include "platform/accessibility/OrcaForms.h"
#include "platform/accessibility/TextPieces.h"

#include <QLabel>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>

namespace orvalen::platform {
namespace {

// The texts of a window's labels in reading order (top to bottom, then left
// to right), less one that repeats the window's title, joined by spaces.
QString DescriptionFromLabels(const QWidget* window)
{
    QList<const QLabel*> labels;
    for (const QLabel* label : window->findChildren<const QLabel*>())
        if (!label->text().isEmpty() && label->isVisibleTo(window) && label->text() != window->windowTitle())
            labels << label;
    const auto place = [window](const QLabel* label) { return label->mapTo(window, QPoint(0, 0)); };
    std::stable_sort(labels.begin(), labels.end(), [&place](const QLabel* a, const QLabel* b) {
        const QPoint pa = place(a), pb = place(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts.join(u' ');
}

} // namespace

AccessibleAlert::AccessibleAlert(QWidget* window) : AccessibleShownWidget(window, QAccessible::AlertMessage)
{
}

void* AccessibleAlert::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface && kAlertsInOrcasForms)
        return static_cast<QAccessibleTextInterface*>(this);
    return AccessibleShownWidget::interface_cast(type);
}

QString AccessibleAlert::text(QAccessible::Text t) const
{
    const auto* box = qobject_cast<const QMessageBox*>(widget());
    QString text;
    if (box && t == QAccessible::Value)
        text = box->text();
    else if (box && t == QAccessible::Help)
        text = box->informativeText();
    else
        text = AccessibleShownWidget::text(t);
    if (box && t == QAccessible::Name && text.isEmpty())
        text = box->text();
    if (t == QAccessible::Description && text.isEmpty())
        text = DescriptionFromLabels(widget());
    return text;
}

QString AccessibleAlert::descriptionText() const
{
    return text(QAccessible::Description);
}

QString AccessibleAlert::text(int startOffset, int endOffset) const
{
    const QString all = descriptionText();
    const int size = int(all.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = endOffset == -1 ? size : std::clamp(endOffset, 0, size);
    if (startOffset >= endOffset)
        return QString();
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleAlert::characterCount() const
{
    return int(descriptionText().size());
}

// One run, in the window's language, so that a voice for it is chosen.
QString AccessibleAlert::attributes(int offset, int* startOffset, int* endOffset) const
{
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QStringLiteral("language:%1;").arg(widget()->locale().bcp47Name());
}

// Nothing of it can be edited, selected or scrolled, and it has no caret
// but at its start; it is not drawn as one text, so it has no places.
int AccessibleAlert::cursorPosition() const
{
    return 0;
}

void AccessibleAlert::setCursorPosition(int position)
{
    Q_UNUSED(position);
}

QRect AccessibleAlert::characterRect(int offset) const
{
    Q_UNUSED(offset);
    return QRect();
}

int AccessibleAlert::offsetAtPoint(const QPoint& point) const
{
    Q_UNUSED(point);
    return -1;
}

int AccessibleAlert::selectionCount() const
{
    return 0;
}

void AccessibleAlert::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    Q_UNUSED(selectionIndex);
    *startOffset = *endOffset = 0;
}

void AccessibleAlert::addSelection(int startOffset, int endOffset)
{
    Q_UNUSED(startOffset);
    Q_UNUSED(endOffset);
}

void AccessibleAlert::removeSelection(int selectionIndex)
{
    Q_UNUSED(selectionIndex);
}

void AccessibleAlert::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    Q_UNUSED(selectionIndex);
    Q_UNUSED(startOffset);
    Q_UNUSED(endOffset);
}

void AccessibleAlert::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(startIndex);
    Q_UNUSED(endIndex);
}

QString AccessibleAlert::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    return AnswerPiece(TextBeforeOffset(descriptionText(), offset == -2 ? 0 : offset, boundaryType), startOffset,
                       endOffset);
}

QString AccessibleAlert::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return AnswerPiece(TextAfterOffset(descriptionText(), offset == -2 ? 0 : offset, boundaryType), startOffset,
                       endOffset);
}

QString AccessibleAlert::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    return AnswerPiece(TextAtOffset(descriptionText(), offset == -2 ? 0 : offset, boundaryType), startOffset,
                       endOffset);
}

} // namespace orvalen::platform
