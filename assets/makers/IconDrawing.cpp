#include "assets/makers/IconDrawing.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvalen::imagemaker {
namespace {

const QColor kTeal(0, 128, 128);
const QColor kLightGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);

class PixelCanvas {
public:
    explicit PixelCanvas(int size) : m_image(size, size, QImage::Format_ARGB32)
    {
        m_image.fill(Qt::transparent);
    }
    void fill(int x0, int y0, int x1, int y1, const QColor& colour)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                m_image.setPixelColor(x, y, colour);
    }
    void clear(int x, int y) { m_image.setPixelColor(x, y, Qt::transparent); }
    QImage image() const { return m_image; }

private:
    QImage m_image;
};

// A calendar page: teal header with two binding rings, white sheet with a
// grid of grey days and one teal day standing for the weekday found.
QImage DrawIcon16()
{
    PixelCanvas c(16);
    c.fill(1, 2, 15, 4, kTeal);                       // header
    c.fill(1, 5, 15, 15, kDarkGrey);                  // sheet outline
    c.fill(2, 5, 14, 14, kWhite);                     // sheet
    for (int x : {1, 15}) {                           // rounded corners
        c.clear(x, 2);
        c.clear(x, 15);
    }
    for (int x : {4, 12}) {                           // binding rings
        c.fill(x, 1, x, 1, kDarkGrey);
        c.fill(x, 2, x, 3, kLightGrey);
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const int x = 3 + 3 * col;
            const int y = 6 + 3 * row;
            const bool marked = row == 1 && col == 2;
            c.fill(x, y, x + 1, y + 1, marked ? kTeal : kLightGrey);
        }
    return c.image();
}

QImage DrawIcon32()
{
    PixelCanvas c(32);
    c.fill(1, 3, 31, 9, kTeal);
    c.fill(1, 10, 31, 31, kDarkGrey);
    c.fill(2, 10, 30, 30, kWhite);
    for (int x : {1, 31}) {
        c.clear(x, 3);
        c.clear(x, 31);
    }
    for (int x : {2, 30}) {   // second pixel of the rounding
        c.clear(x, 3);
    }
    c.clear(1, 4);
    c.clear(31, 4);
    for (int x : {8, 23}) {   // rings: lit left edge, shaded right edge
        c.fill(x, 1, x, 6, kLightGrey);
        c.fill(x + 1, 1, x + 1, 6, kDarkGrey);
        c.fill(x, 3, x, 6, kWhite);
        c.fill(x, 7, x + 1, 7, kDarkGrey);   // the hole the ring goes through
    }
    // A month of 31 days starting on the third column, as on a real page.
    int day = 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col) {
            const int cell = row * 7 + col;
            if (cell < 2 || day >= 31)
                continue;
            ++day;
            const int x = 3 + 4 * col;
            const int y = 11 + 4 * row;
            const bool marked = day == 15;
            c.fill(x, y, x + 2, y + 2, marked ? kTeal : kLightGrey);
        }
    return c.image();
}

// The larger sizes are drawn as vectors on a 32-unit grid with soft edges,
// a light shadow and shaded header.
QImage DrawIconVector(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    const QRectF page(1.5, 3.5, 29, 27.5);
    const qreal radius = 2.2;

    // Shadow
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 40, 40, 22));
        p.drawRoundedRect(page.translated(0.3, 0.5).adjusted(-0.25 * i, -0.1 * i, 0.25 * i, 0.35 * i),
                          radius + 0.25 * i, radius + 0.25 * i);
    }

    QPainterPath sheet;
    sheet.addRoundedRect(page, radius, radius);
    p.setPen(QPen(QColor(110, 120, 120), 0.6));
    p.setBrush(kWhite);
    p.drawPath(sheet);

    // Header band, clipped to the rounded sheet
    p.save();
    p.setClipPath(sheet);
    QLinearGradient header(0, page.top(), 0, 10);
    header.setColorAt(0, QColor(32, 168, 168));
    header.setColorAt(1, QColor(0, 112, 112));
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    p.drawRect(QRectF(page.left(), page.top(), page.width(), 10 - page.top()));
    p.restore();
    p.setPen(QPen(QColor(0, 90, 90), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheet);

    // Binding rings
    for (qreal x : {8.0, 23.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 70, 70));
        p.drawEllipse(QRectF(x - 0.2, 6.6, 2.4, 1.6));
        QLinearGradient metal(x, 0, x + 2, 0);
        metal.setColorAt(0, QColor(250, 250, 250));
        metal.setColorAt(1, QColor(160, 165, 165));
        p.setBrush(metal);
        p.setPen(QPen(QColor(90, 100, 100), 0.4));
        p.drawRoundedRect(QRectF(x, 1.0, 2.0, 6.6), 1.0, 1.0);
    }

    // Days of the month: the marked one is the answer.
    int day = 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col) {
            const int cell = row * 7 + col;
            if (cell < 2 || day >= 31)
                continue;
            ++day;
            const QRectF box(3.2 + 3.8 * col, 11.6 + 3.8 * row, 3.0, 3.0);
            const bool marked = day == 15;
            p.setPen(marked ? QPen(QColor(0, 90, 90), 0.3) : Qt::NoPen);
            p.setBrush(marked ? kTeal : QColor(200, 208, 208));
            p.drawRoundedRect(box, 0.6, 0.6);
        }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage DrawIcon(int size)
{
    if (size == 16)
        return DrawIcon16();
    if (size == 32)
        return DrawIcon32();
    return DrawIconVector(size);
}

}  // namespace orvalen::imagemaker
