/*
 * Checks a PieGauge in two ways: its progress value and change signal directly, and its drawing by
 * rendering it into an image and reading pixels. The drawing tests go through Render, which gives
 * face, label and sector clearly different colours, so a pixel's colour tells which part painted
 * it. Their fixed sample points assume the size hint of 143 by 20 that the defaults test pins
 * down; if that size changes, the points must move too.
 */
#include "platform/controls/PieGauge.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <functional>

using orvalen::platform::PieGauge;

namespace {

// Also the gauge's expected default foreground. Render takes it to mean that no colour is set, so
// the teal rows test the default itself.
const QColor kTeal(0, 128, 128);
const QColor kFace(210, 180, 140);  // distinct from every other palette role
const QColor kLabel(255, 0, 0);

// Renders a gauge of the window's size with an unmistakable palette.
QImage Render(int progress, const QColor& foreground = kTeal)
{
    PieGauge gauge;
    QPalette palette = gauge.palette();
    palette.setColor(QPalette::Button, kFace);
    palette.setColor(QPalette::ButtonText, kLabel);
    palette.setColor(QPalette::Window, Qt::white);
    gauge.setPalette(palette);
    // The gauge is never shown or laid out, so its size has to be set by hand.
    gauge.resize(gauge.sizeHint());
    gauge.setProgress(progress);
    if (foreground != kTeal)
        gauge.setForegroundColor(foreground);

    // The alpha channel and the transparent fill let a test tell unpainted pixels, with alpha 0,
    // from painted ones.
    QImage image(gauge.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without the window background: only what the gauge itself paints.
    gauge.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside the area, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Accepts near-red as well as pure red, because smoothed glyph edges blend with the colour
// beneath. The face fails on its green of 180 and teal on its red of 0.
bool IsLabel(QColor c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

} // namespace

class TestPieGauge : public QObject {
    Q_OBJECT

private slots:
    void valueClampsAndSignalsRealChanges_data();
    void valueClampsAndSignalsRealChanges();
    void defaults();
    void sectorStartsAtTwelveGoingClockwise_data();
    void sectorStartsAtTwelveGoingClockwise();
    void emptyGaugeHasNoSector();
    void percentageIsCentred();
};

void TestPieGauge::valueClampsAndSignalsRealChanges_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("expected");

    QTest::newRow("set") << 0 << false << 50 << 50;
    QTest::newRow("set above range") << 40 << false << 150 << 100;
    QTest::newRow("set below range") << 40 << false << -5 << 0;
    QTest::newRow("set same") << 70 << false << 70 << 70;
    // 120 is clamped to 100, which is already the value, so no signal may follow. Comparing the
    // raw argument with the old value would emit one.
    QTest::newRow("set clamps to present value") << 100 << false << 120 << 100;
    QTest::newRow("add") << 20 << true << 10 << 30;
    QTest::newRow("add past full") << 90 << true << 200 << 100;
    // 50 + INT_MAX does not fit in an int, so a plain sum clamped afterwards would overflow before
    // the clamp could act.
    QTest::newRow("add largest int") << 50 << true << INT_MAX << 100;
    QTest::newRow("add smallest int") << 50 << true << INT_MIN << 0;
    QTest::newRow("subtract below empty") << 0 << true << -10 << 0;
}

void TestPieGauge::valueClampsAndSignalsRealChanges()
{
    QFETCH(int, start);
    QFETCH(bool, add);
    QFETCH(int, argument);
    QFETCH(int, expected);

    PieGauge gauge;
    gauge.setProgress(start);
    QSignalSpy changed(&gauge, &PieGauge::progressChanged);

    if (add)
        gauge.addProgress(argument);
    else
        gauge.setProgress(argument);

    QCOMPARE(gauge.progress(), expected);
    if (expected == start) {
        QCOMPARE(changed.count(), 0);
    } else {
        QCOMPARE(changed.count(), 1);
        // The signal carries the clamped value: setting 150 from 40 reports 100.
        QCOMPARE(changed.at(0).at(0).toInt(), expected);
    }
}

void TestPieGauge::defaults()
{
    PieGauge gauge;
    QCOMPARE(gauge.progress(), 0);
    QCOMPARE(gauge.foregroundColor(), kTeal);
    QCOMPARE(gauge.sizeHint(), QSize(143, 20));
}

void TestPieGauge::sectorStartsAtTwelveGoingClockwise_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<QColor>("foreground");
    // Sample points left and right of the centre, clear of the label.
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");

    // Half a turn clockwise from twelve covers the right side only. A sector drawn the other way,
    // or starting at three o'clock, would not give this pair of colours.
    QTest::newRow("50%") << 50 << kTeal << kFace << kTeal;
    QTest::newRow("100%") << 100 << kTeal << kTeal << kTeal;
    QTest::newRow("50% in another colour") << 50 << QColor(Qt::blue) << kFace << QColor(Qt::blue);
}

void TestPieGauge::sectorStartsAtTwelveGoingClockwise()
{
    QFETCH(int, progress);
    QFETCH(QColor, foreground);
    QFETCH(QColor, left);
    QFETCH(QColor, right);

    const QImage image = Render(progress, foreground);
    // The points lie 41 pixels either side of the centre column, 71, at mid-height.
    QCOMPARE(image.pixelColor(30, 10), left);
    QCOMPARE(image.pixelColor(112, 10), right);
}

void TestPieGauge::emptyGaugeHasNoSector()
{
    const QImage image = Render(0);
    QCOMPARE(CountPixels(image, image.rect(), [](QColor c) { return c == kTeal; }), 0);
    QCOMPARE(image.pixelColor(30, 10), kFace);
    // The ellipse fills the widget: edge midpoints are painted, corners are not.
    QCOMPARE(image.pixelColor(71, 1), kFace);
    QCOMPARE(image.pixelColor(1, 10), kFace);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestPieGauge::percentageIsCentred()
{
    const QImage image = Render(50);
    // Starts null and grows to the bounding box of all label pixels, since uniting a null
    // rectangle with another gives the other.
    QRect label;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsLabel(image.pixelColor(x, y)))
                label |= QRect(x, y, 1, 1);

    // Without a single label pixel the centre and width checks below would mean nothing.
    QVERIFY(!label.isEmpty());
    // Half of 143 is 71 in integer division, so a centre column from 69 to 73 passes. Vertically,
    // rows 7 to 13 pass around 10.
    QVERIFY2(qAbs(label.center().x() - image.width() / 2) <= 2, qPrintable(QString::number(label.center().x())));
    QVERIFY2(qAbs(label.center().y() - image.height() / 2) <= 3, qPrintable(QString::number(label.center().y())));
    // "50%" is three glyphs, wider than tall; a bare "50" or "%" would be narrower.
    QVERIFY2(label.width() > 2 * label.height(), qPrintable(QString("%1x%2").arg(label.width()).arg(label.height())));
}

QTEST_MAIN(TestPieGauge)
#include "test_pie_gauge.moc"
