#include "platform/accessibility/AccessibleQtWidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace orvalen::platform {
namespace {

// Where a text's mnemonic "&" stands, as Qt finds it: the first "&" that is
// followed by something other than a second "&"; -1 for none.
qsizetype MnemonicMark(const QString& text)
{
    for (qsizetype at = text.indexOf(u'&'); at != -1 && at + 1 < text.size(); at = text.indexOf(u'&', at + 2)) {
        if (text[at + 1] != u'&')
            return at;
    }
    return -1;
}

// "&Result" reads "Result", and "&&" a plain "&": the mnemonic's "&" goes,
// then every "&&" is halved, as Qt reads them.
QString WithoutMnemonic(const QString& text)
{
    QString plain = text;
    if (const qsizetype mark = MnemonicMark(plain); mark != -1)
        plain.remove(mark, 1);
    return plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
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

AccessibleLabel::AccessibleLabel(QLabel* label) : AccessibleShownWidget(label, QAccessible::StaticText)
{
}

QLabel* AccessibleLabel::label() const
{
    return static_cast<QLabel*>(widget());
}

QAccessible::Role AccessibleLabel::role() const
{
    if (!label()->pixmap().isNull() || !label()->picture().isNull())
        return QAccessible::Graphic;
    if (label()->movie())
        return QAccessible::Animation;
    return AccessibleShownWidget::role();
}

QAccessible::State AccessibleLabel::state() const
{
    QAccessible::State state = AccessibleShownWidget::state();
    state.readOnly = true;
    return state;
}

void* AccessibleLabel::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface*>(this);
    return AccessibleShownWidget::interface_cast(type);
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Name) {
        text = label()->accessibleName();
        if (text.isEmpty()) {
            text = label()->text();
            if (label()->textFormat() == Qt::RichText
                || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                QTextDocument document;
                document.setHtml(text);
                text = document.toPlainText();
            }
            if (label()->buddy())
                text = WithoutMnemonic(text);
        }
    }
    if (text.isEmpty())
        text = AccessibleShownWidget::text(t);
    return text;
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
    return label()->toolTip();
}

QSize AccessibleLabel::imageSize() const
{
    return label()->pixmap().size();
}

// Where the picture is: at the label's own top left. Qt's own counts the
// label's place in its parent twice, and so points beside the picture.
QPoint AccessibleLabel::imagePosition() const
{
    if (label()->pixmap().isNull())
        return QPoint();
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
