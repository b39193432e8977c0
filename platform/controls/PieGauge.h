#pragma once
#include <QWidget>

namespace orvalen::platform {

// Pie gauge: an ellipse filling the widget in the button-face colour, a
// sector in the foreground colour proportional to the value, and the whole
// percentage with "%" centred over it; no border. Values clamp to 0..100.
// Screen readers know it as a progress indicator with its value, which they
// read when asked but are not told of as it changes.
class PieGauge : public QWidget {
    Q_OBJECT
public:
    explicit PieGauge(QWidget* parent = nullptr);

    int progress() const { return m_progress; }
    void setProgress(int value);
    void addProgress(int delta);

    QColor foregroundColor() const { return m_foreground; }
    void setForegroundColor(const QColor& color);

    QSize sizeHint() const override;

signals:
    void progressChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_progress = 0;
    QColor m_foreground;
};

} // namespace orvalen::platform
