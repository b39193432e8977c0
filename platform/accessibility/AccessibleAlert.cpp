/*
 * Answers accessibility queries about an alert window. A message box supplies its value and help
 * from its own texts; other answers come from the base class. An empty description is built afresh
 * from the labels on each call, and toldText() returns that same description.
 */
#include "platform/accessibility/AccessibleAlert.h"

#include "platform/accessibility/OrcaForms.h"

#include <QLabel>
#include <QMessageBox>

#include <algorithm>

namespace orvalen::platform {
namespace {

// The texts of a window's labels in reading order (top to bottom, then left
// to right), less one that repeats the window's title, joined by spaces.
QString DescriptionFromLabels(const QWidget* window)
{
    QList<const QLabel*> labels;
    // isVisibleTo() ignores whether the window itself is shown yet, so labels count even while it
    // is opening.
    for (const QLabel* label : window->findChildren<const QLabel*>())
        if (!label->text().isEmpty() && label->isVisibleTo(window) && label->text() != window->windowTitle())
            labels << label;
    const auto place = [window](const QLabel* label) { return label->mapTo(window, QPoint(0, 0)); };
    // Labels at (80,10), (10,40) and (10,10) read as (10,10), (80,10), (10,40); a one-pixel
    // difference in y already makes another row.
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

AccessibleAlert::AccessibleAlert(QWidget* window) : AccessibleTextWidget(window, QAccessible::AlertMessage)
{
}

void* AccessibleAlert::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*, which would otherwise lose the
    // interface's offset within the object.
    if (type == QAccessible::TextInterface && kAlertsInOrcasForms)
        return static_cast<QAccessibleTextInterface*>(this);
    return AccessibleTextWidget::interface_cast(type);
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
        text = AccessibleTextWidget::text(t);
    // An untitled message box is named by its main text.
    if (box && t == QAccessible::Name && text.isEmpty())
        text = box->text();
    if (t == QAccessible::Description && text.isEmpty())
        text = DescriptionFromLabels(widget());
    return text;
}

QString AccessibleAlert::toldText() const
{
    return text(QAccessible::Description);
}

} // namespace orvalen::platform
