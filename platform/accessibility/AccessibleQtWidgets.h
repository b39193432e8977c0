#pragma once
#include <QAccessible>
#include <QAccessibleWidget>

class QAbstractButton;
class QLabel;

namespace orvalen::platform {

// Whether a widget is hidden as screen readers should learn it: hidden on
// its own account (it, or a parent inside its window, was hidden), not
// merely because its window is not on screen yet.
//
// Qt (6.4 and 6.8 alike) reports every widget of a window not yet shown as
// invisible, and its AT-SPI bridge turns that into neither "visible" nor
// "showing". When the window shows, the bridge tells screen readers "showing",
// never "visible"; a screen reader that read the widget's states while the
// window was being built (Orca does, on the name change a label's setText
// sends) keeps them without "visible" for good, and its flat review skips the
// widget: "[label | Day] is not showing and visible".
bool HiddenOnItsOwn(const QWidget* widget);

// QAccessibleWidget with that rule for its invisible state. From Qt 6.10
// every interface Qt makes for a widget also answers the attributes
// interface, with one attribute: the widget's locale; ours do the same on
// that Qt.
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
class AccessibleShownWidget : public QAccessibleWidget, public QAccessibleAttributesInterface {
#else
class AccessibleShownWidget : public QAccessibleWidget {
#endif
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    void* interface_cast(QAccessible::InterfaceType type) override;
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;
#endif
};

// Qt's own label and button interfaces (QAccessibleDisplay and
// QAccessibleButton of Qt 6.4 and 6.8), made again on the public API with
// the rule above. Like Qt's, they tell what the widget is at the moment they
// are asked, since a screen reader keeps an interface as long as the widget
// lives: a label's role follows what it shows (a text, a picture, a movie);
// a button's role and states follow whether it has a menu, is checkable,
// excludes its siblings, is checked or partly checked, down, or the
// default. A label's text is its name (a picture's name is its accessible
// name); a button is named by its text without the mnemonic's "&", which
// gives its shortcut instead. Where they differ from Qt's on purpose, that
// is said where it is made; the tests hold them against Qt's
// (test_accessible_interfaces).
class AccessibleLabel : public AccessibleShownWidget, public QAccessibleImageInterface {
public:
    explicit AccessibleLabel(QLabel* label);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    QLabel* label() const;
};

class AccessibleButton : public AccessibleShownWidget {
public:
    explicit AccessibleButton(QAbstractButton* button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAbstractButton* button() const;
};

} // namespace orvalen::platform
