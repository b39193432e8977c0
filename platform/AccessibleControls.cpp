#include "AccessibleControls.h"

#include "AccessibleFieldEdit.h"
#include "AccessibleQtWidgets.h"
#include "AnimationControl.h"
#include "FieldEdit.h"
#include "PieGauge.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace orvalen::platform {
namespace {

constexpr char kRoleProperty[] = "orvalenAccessibleRole";

// The gauge as Qt's own progress bar shows itself: read-only, 0 to 100,
// its text the percentage it draws.
class AccessiblePieGauge : public AccessibleShownWidget, public QAccessibleValueInterface {
public:
    explicit AccessiblePieGauge(PieGauge* gauge) : AccessibleShownWidget(gauge, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return AccessibleShownWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = AccessibleShownWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(gauge()->progress()) + u'%';
        return AccessibleShownWidget::text(t);
    }

    QVariant currentValue() const override { return gauge()->progress(); }
    void setCurrentValue(const QVariant&) override {} // only the window's handlers set it
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    PieGauge* gauge() const { return static_cast<PieGauge*>(widget()); }
};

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

// A window that tells something as it opens (the About windows). Orca 48
// reads an alert's description, and of its labels only those of three words
// or more ("Version 1.0" and the like stay silent). So the description is
// the alert's labels in reading order, less one that only repeats the
// window's name. Orca 43 reads the labels instead, unless they label the
// alert (see AccessibleQtWidgets.cpp). Made on each call, as the labels
// read now.
class AccessibleAlert : public AccessibleShownWidget {
public:
    explicit AccessibleAlert(QWidget* window) : AccessibleShownWidget(window, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = AccessibleShownWidget::text(t);
        if (t == QAccessible::Description && text.isEmpty())
            text = DescriptionFromLabels(widget());
        return text;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(PieGauge::staticMetaObject.className()))
        return new AccessiblePieGauge(static_cast<PieGauge*>(object));
    if (className == QLatin1String(FieldEdit::staticMetaObject.className()))
        return new AccessibleFieldEdit(static_cast<FieldEdit*>(object));
    if (className == QLatin1String(AnimationControl::staticMetaObject.className()))
        return new AccessibleShownWidget(widget, QAccessible::Animation);
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid() && role.toInt() == QAccessible::AlertMessage)
        return new AccessibleAlert(widget);
    if (role.isValid())
        return new AccessibleShownWidget(widget, QAccessible::Role(role.toInt()));
    // Every label and button, ours and those of Qt's boxes.
    if (className == QLatin1String("QLabel"))
        return new AccessibleLabel(static_cast<QLabel*>(object));
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QRadioButton")
        || className == QLatin1String("QCheckBox"))
        return new AccessibleButton(static_cast<QAbstractButton*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    InstallAccessibleControls();
    widget->setProperty(kRoleProperty, int(role));
}

} // namespace orvalen::platform
