#include "platform/controls/PieGauge.h"

#include "platform/accessibility/AccessibleFactory.h"
#include "platform/accessibility/AccessibleQtWidgets.h"
#include "platform/controls/AccentColour.h"

#include <QPainter>

#include <algorithm>

namespace orvalen::platform {
namespace {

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

} // namespace

PieGauge::PieGauge(QWidget* parent)
    : QWidget(parent), m_foreground(kAccentColour)
{
    RegisterAccessibleControl<PieGauge, AccessiblePieGauge>(this);
}

void PieGauge::setProgress(int value)
{
    value = std::clamp(value, 0, 100);
    if (value == m_progress)
        return;
    m_progress = value;
    update();
    // Unlike Qt's progress bar, no value-change event: screen readers speak
    // a progress bar's every change of their own accord ("10 percent."),
    // which here is a side effect of typing, not news. They read the value
    // when the user looks at the gauge (flat review), asked afresh each time.
    emit progressChanged(m_progress);
}

void PieGauge::addProgress(int delta)
{
    // Widened so a huge delta clamps instead of overflowing.
    setProgress(int(std::clamp<qint64>(qint64(m_progress) + delta, 0, 100)));
}

void PieGauge::setForegroundColor(const QColor& color)
{
    if (color == m_foreground)
        return;
    m_foreground = color;
    update();
}

QSize PieGauge::sizeHint() const
{
    return {143, 20};
}

void PieGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF area = rect();

    painter.setBrush(palette().color(QPalette::Button));
    painter.drawEllipse(area);

    if (m_progress > 0) {
        // Qt counts angles in 1/16 degree, anticlockwise from 3 o'clock. They
        // are angles of the circle the ellipse is squeezed from, so the
        // sector's share of the area is the value too, however flat the gauge.
        constexpr int twelveOClock = 90 * 16;
        const int clockwiseSpan = -m_progress * 360 * 16 / 100;
        painter.setBrush(m_foreground);
        painter.drawPie(area, twelveOClock, clockwiseSpan);
    }

    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter, QString::number(m_progress) + u'%');
}

} // namespace orvalen::platform
