#include "AccessibleControls.h"

#include "AccessibleFieldEdit.h"
#include "AnimationControl.h"
#include "FieldEdit.h"
#include "PieGauge.h"

#include <QAccessibleWidget>
#include <QVariant>

namespace orvalen::platform {
namespace {

constexpr char kRoleProperty[] = "orvalenAccessibleRole";

// The gauge as Qt's own progress bar shows itself: read-only, 0 to 100,
// its text the percentage it draws.
class AccessiblePieGauge : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessiblePieGauge(PieGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(gauge()->progress()) + u'%';
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return gauge()->progress(); }
    void setCurrentValue(const QVariant&) override {} // only the window's handlers set it
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    PieGauge* gauge() const { return static_cast<PieGauge*>(widget()); }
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
        return new QAccessibleWidget(widget, QAccessible::Animation);
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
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
