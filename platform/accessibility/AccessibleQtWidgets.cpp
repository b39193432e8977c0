#include "platform/accessibility/AccessibleQtWidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace orvalen::platform {
namespace {

// "&Result" reads "Result"; "&&" is a plain "&".
QString WithoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

QAccessible::Role ButtonRole(QAbstractButton* button)
{
    if (qobject_cast<QRadioButton*>(button))
        return QAccessible::RadioButton;
    if (qobject_cast<QCheckBox*>(button))
        return QAccessible::CheckBox;
    return QAccessible::Button;
}

// Whether a text of an alert (a message box's text, an About window's
// lines) is told to screen readers as labelling the alert, so that Orca 43,
// which reads every text of an alert that relates to nothing and then its
// description as well, reads the description alone and once (the alert's
// description holds those texts, see AccessibleFactory.cpp, for Orca 48).
// Orca 48 reads an alert's description in place of its texts, and falls back
// on its texts of three words or more that relate to nothing when it leaves
// the description out (as it does when the alert already had the focus):
// there the texts must relate to nothing. Qt 6.4 comes with Orca 43 (Debian
// 12), Qt 6.8 with Orca 48 (Debian 13).
constexpr bool kAlertTextsLabelAlert = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

} // namespace

bool HiddenOnItsOwn(const QWidget* widget)
{
    if (widget->isWindow())
        return !widget->isVisible();
    return !widget->isVisibleTo(widget->window());
}

QAccessible::State AccessibleShownWidget::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = HiddenOnItsOwn(widget());
    return state;
}

AccessibleLabel::AccessibleLabel(QLabel* label)
    : AccessibleShownWidget(label, label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic)
{
}

QLabel* AccessibleLabel::label() const
{
    return static_cast<QLabel*>(widget());
}

void* AccessibleLabel::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ImageInterface && role() == QAccessible::Graphic)
        return static_cast<QAccessibleImageInterface*>(this);
    return AccessibleShownWidget::interface_cast(type);
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) {
        QString shown = label()->text();
        if (label()->textFormat() == Qt::RichText
            || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
            QTextDocument document;
            document.setHtml(shown);
            shown = document.toPlainText();
        }
        return label()->buddy() ? WithoutMnemonic(shown) : shown;
    }
    return AccessibleShownWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleLabel::relations(
    QAccessible::Relation match) const
{
    auto relations = AccessibleShownWidget::relations(match);
    if ((match & QAccessible::Labelled) && label()->buddy())
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
            relations.append({buddy, QAccessible::Labelled});
    if (kAlertTextsLabelAlert && (match & QAccessible::Labelled) && !label()->buddy() && !label()->text().isEmpty())
        if (QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(label()->window());
            alert && alert->role() == QAccessible::AlertMessage && alert->object() != label())
            relations.append({alert, QAccessible::Labelled});
    return relations;
}

QString AccessibleLabel::imageDescription() const
{
    return label()->accessibleDescription();
}

QSize AccessibleLabel::imageSize() const
{
    return label()->size();
}

QPoint AccessibleLabel::imagePosition() const
{
    return label()->mapToGlobal(QPoint(0, 0));
}

AccessibleButton::AccessibleButton(QAbstractButton* button) : AccessibleShownWidget(button, ButtonRole(button))
{
}

QAbstractButton* AccessibleButton::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QString AccessibleButton::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && button()->accessibleName().isEmpty())
        return WithoutMnemonic(button()->text());
    if (t == QAccessible::Accelerator)
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    return AccessibleShownWidget::text(t);
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = AccessibleShownWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    if (const auto* push = qobject_cast<QPushButton*>(button()))
        state.defaultButton = push->isDefault();
    return state;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + AccessibleShownWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName)
{
    if (!widget()->isEnabled())
        return;
    if (actionName == pressAction() || actionName == toggleAction())
        button()->click();
    else
        AccessibleShownWidget::doAction(actionName);
}

QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction() || actionName == toggleAction()) {
        const QKeySequence key = QKeySequence::mnemonic(button()->text());
        if (!key.isEmpty())
            return {key.toString(QKeySequence::NativeText)};
    }
    return AccessibleShownWidget::keyBindingsForAction(actionName);
}

} // namespace orvalen::platform
