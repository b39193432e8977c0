#include "platform/accessibility/AccessibleQtWidgets.h"

#include "platform/accessibility/OrcaForms.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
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

// The mnemonic's key as Qt tells it: "Alt+R" for "&Result", the character
// as it is written.
QString MnemonicKey(const QString& text)
{
    const qsizetype mark = MnemonicMark(text);
    if (mark == -1)
        return QString();
    return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text[mark + 1];
}

// Qt 6.8 offers a checkable button's press beside its toggle; Qt 6.4 only
// its toggle.
constexpr bool kCheckableButtonsPress = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);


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

#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
void* AccessibleShownWidget::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QList<QAccessible::Attribute> AccessibleShownWidget::attributeKeys() const
{
    return {QAccessible::Attribute::Locale};
}

QVariant AccessibleShownWidget::attributeValue(QAccessible::Attribute key) const
{
    if (key == QAccessible::Attribute::Locale)
        return QVariant::fromValue(widget()->locale());
    return QVariant();
}
#endif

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
    // A text of an alert (a message box's text, an About window's lines)
    // labels the alert, so that Orca 43 reads the alert's description alone
    // (see AccessibleAlert.h).
    if ((match & QAccessible::Labelled) && kAlertsInOrcasForms && !label()->buddy() && !label()->text().isEmpty())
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

AccessibleButton::AccessibleButton(QAbstractButton* button) : AccessibleShownWidget(button, QAccessible::Button)
{
    // What the button controls, as Qt tells it: whatever its click (its
    // toggle, if it is checkable when first asked about) is connected to.
    addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
}

QAbstractButton* AccessibleButton::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::Role AccessibleButton::role() const
{
    if (const auto* push = qobject_cast<const QPushButton*>(button()); push && push->menu())
        return QAccessible::ButtonMenu;
    if (button()->isCheckable())
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = AccessibleShownWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    if (const auto* box = qobject_cast<const QCheckBox*>(button()))
        state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
    state.pressed = button()->isDown();
    if (const auto* push = qobject_cast<const QPushButton*>(button())) {
        state.defaultButton = push->isDefault();
        state.hasPopup = push->menu() != nullptr;
    }
    return state;
}

// A check box or radio button is where a click on it counts: its mark and
// its text, as Qt's tells.
QRect AccessibleButton::rect() const
{
    QStyle::SubElement clickArea;
    if (qobject_cast<const QCheckBox*>(button()))
        clickArea = QStyle::SE_CheckBoxClickRect;
    else if (qobject_cast<const QRadioButton*>(button()))
        clickArea = QStyle::SE_RadioButtonClickRect;
    else
        return AccessibleShownWidget::rect();
    if (!button()->isVisible())
        return QRect();
    // The option the button paints with (its initStyleOption is not public).
    QStyleOptionButton option;
    option.initFrom(button());
    if (button()->isDown())
        option.state |= QStyle::State_Sunken;
    const auto* box = qobject_cast<const QCheckBox*>(button());
    if (box && box->checkState() == Qt::PartiallyChecked)
        option.state |= QStyle::State_NoChange;
    else
        option.state |= button()->isChecked() ? QStyle::State_On : QStyle::State_Off;
    option.text = button()->text();
    option.icon = button()->icon();
    option.iconSize = button()->iconSize();
    const QRect area = button()->style()->subElementRect(clickArea, &option, button());
    return area.translated(button()->mapToGlobal(QPoint(0, 0)));
}

QString AccessibleButton::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Name) {
        text = button()->accessibleName();
        if (text.isEmpty())
            text = WithoutMnemonic(button()->text());
    } else if (t == QAccessible::Accelerator) {
        // The default button is the one Enter presses.
        if (const auto* push = qobject_cast<const QPushButton*>(button()); push && push->isDefault())
            text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
        if (text.isEmpty())
            text = MnemonicKey(button()->text());
    }
    if (text.isEmpty())
        text = AccessibleShownWidget::text(t);
    return text;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled()) {
        switch (role()) {
        case QAccessible::ButtonMenu:
            names << showMenuAction();
            break;
        case QAccessible::RadioButton:
            names << toggleAction();
            break;
        default:
            if (button()->isCheckable())
                names << toggleAction();
            if (!button()->isCheckable() || kCheckableButtonsPress)
                names << pressAction();
            break;
        }
    }
    return names + AccessibleShownWidget::actionNames();
}

// A press clicks the button at once, where Qt's clicks it a tenth of a
// second later (animateClick, see PushButton.h), and so does a toggle,
// where Qt's flips the check without a click: either way the button's
// handlers run, as on a click. A button with a menu opens it, as Qt's.
void AccessibleButton::doAction(const QString& actionName)
{
    if (!widget()->isEnabled())
        return;
    const bool press = actionName == pressAction() || actionName == showMenuAction();
    if (auto* push = qobject_cast<QPushButton*>(button()); press && push && push->menu())
        push->showMenu();
    else if (press || actionName == toggleAction())
        button()->click();
    else
        AccessibleShownWidget::doAction(actionName);
}

// The press's key is the button's shortcut, its mnemonic unless set
// otherwise, as Qt's says it ("" for none); no other action has a key.
QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {button()->shortcut().toString()};
    return {};
}

} // namespace orvalen::platform
