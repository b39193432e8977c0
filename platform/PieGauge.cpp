#include "PieGauge.h"

#include "AccessibleControls.h"

#include <QPainter>

#include <algorithm>

namespace orvalen::platform {

PieGauge::PieGauge(QWidget* parent)
    : QWidget(parent), m_foreground(0, 128, 128)
{
    InstallAccessibleControls();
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
