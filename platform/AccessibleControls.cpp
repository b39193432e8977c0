#include "AccessibleControls.h"

#include "AnimationControl.h"
#include "PieGauge.h"

#include <QAccessibleWidget>

namespace orvalen::platform {
namespace {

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
    if (className == QLatin1String(PieGauge::staticMetaObject.className()))
        return new AccessiblePieGauge(static_cast<PieGauge*>(object));
    if (className == QLatin1String(AnimationControl::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Animation);
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}

} // namespace orvalen::platform
