/*
 * Paints the logo in two layers on one opaque image: a yellow and orange background with rays,
 * then the lettering over it. DrawLogo derives the ray centre and the text baseline from the same
 * horizontal band, so the rays spread from behind the letters. The background has to come first,
 * because it fills the whole image, whose pixels start out undefined.
 */
#include "assets/makers/LogoDrawing.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <array>

namespace orvalen::imagemaker {
namespace {

constexpr int kLogoWidth = 454;
constexpr int kLogoHeight = 340;

void DrawLogoBackground(QPainter& p, const QPointF& centre)
{
    QLinearGradient sky(0, 0, 0, kLogoHeight);
    sky.setColorAt(0.00, QColor(255, 236, 150));
    sky.setColorAt(0.35, QColor(255, 205, 90));
    sky.setColorAt(0.55, QColor(255, 160, 40));
    sky.setColorAt(0.75, QColor(255, 205, 90));
    sky.setColorAt(1.00, QColor(255, 238, 160));
    p.fillRect(QRect(0, 0, kLogoWidth, kLogoHeight), sky);

    // Sun rays fanning out from behind the name
    const int rays = 28;
    // Stepping by two paints every other one of 28 equal sectors, giving 14 wedges of about 12.9
    // degrees with gaps of the same width.
    for (int i = 0; i < rays; i += 2) {
        const qreal a0 = 2 * M_PI * i / rays;
        const qreal a1 = 2 * M_PI * (i + 1) / rays;
        // Long enough to put the outer edge of each wedge outside the picture: the farthest corner
        // is only about 299 pixels from the centre.
        const qreal r = 600;
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(r * qCos(a0), r * qSin(a0)));
        ray.lineTo(centre + QPointF(r * qCos(a1), r * qSin(a1)));
        ray.closeSubpath();
        QRadialGradient fade(centre, 330);
        fade.setColorAt(0.0, QColor(255, 120, 0, 110));
        fade.setColorAt(0.5, QColor(255, 150, 20, 55));
        fade.setColorAt(1.0, QColor(255, 190, 60, 0));
        p.fillPath(ray, fade);
    }

    QRadialGradient glow(centre, 200);
    glow.setColorAt(0.0, QColor(255, 250, 200, 150));
    glow.setColorAt(1.0, QColor(255, 250, 200, 0));
    p.fillRect(QRect(0, 0, kLogoWidth, kLogoHeight), glow);
}

void DrawLogoLettering(QPainter& p, qreal baseline)
{
    const QString name = QStringLiteral("Travimex");
    // Indexed by letter position, so it needs at least as many entries as the name has letters.
    const std::array<QColor, 8> colours = {
        QColor(214, 32, 48),    // red
        QColor(30, 90, 214),    // blue
        QColor(30, 150, 60),    // green
        QColor(132, 52, 196),   // violet
        QColor(0, 128, 128),    // teal
        QColor(212, 40, 150),   // magenta
        QColor(20, 140, 210),   // azure
        QColor(110, 30, 120),   // plum
    };

    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QFontMetricsF metrics(font);
    const qreal tracking = 2.0;
    // Starting at minus one gap cancels the gap added after the last letter.
    qreal width = -tracking;
    for (QChar ch : name)
        width += metrics.horizontalAdvance(ch) + tracking;
    const qreal scale = 410.0 / width;   // fill the width with a margin
    // The tracking does not scale and the pixel size is rounded, so the width is measured again
    // before centring.
    font.setPixelSize(qRound(100 * scale));
    metrics = QFontMetricsF(font);
    width = -tracking;
    for (QChar ch : name)
        width += metrics.horizontalAdvance(ch) + tracking;

    qreal x = (kLogoWidth - width) / 2;
    for (int i = 0; i < name.size(); ++i) {
        const QChar ch = name[i];
        const qreal advance = metrics.horizontalAdvance(ch);
        // A gentle wave and tilt make the letters dance a little.
        const qreal lift = 5.0 * qSin(i * 0.9);
        const qreal tilt = (i % 2 == 0 ? -4.0 : 4.0);

        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(ch));
        // The last call acts on the glyph first: it is centred on the origin, tilted there, then
        // moved into place, so each letter turns about the middle of its own advance.
        QTransform place;
        place.translate(x + advance / 2, baseline - lift);
        place.rotate(tilt);
        place.translate(-advance / 2, 0);
        const QPainterPath path = place.map(glyph);

        p.fillPath(path.translated(5, 5), QColor(90, 40, 0, 110));   // shadow

        // Pens straddle the outline: the white one reaches 4.5 pixels out and the dark one 2,
        // leaving a 2.5 pixel rim. The fill comes last to cover their inner halves.
        p.setPen(QPen(QColor(255, 255, 255), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);                                            // white rim
        p.setPen(QPen(QColor(40, 20, 40), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);                                            // dark outline

        const QRectF box = path.boundingRect();
        QLinearGradient fill(0, box.top(), 0, box.bottom());
        fill.setColorAt(0.0, colours[i].lighter(150));
        fill.setColorAt(0.45, colours[i]);
        fill.setColorAt(1.0, colours[i].darker(130));
        p.fillPath(path, fill);

        x += advance + tracking;
    }
}

}  // namespace

QImage DrawLogo()
{
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // With 340 rows the band runs from 136 to 251.6, so the rays start at y 193.8 and the baseline
    // is at 234.6.
    const qreal bandTop = 0.40 * kLogoHeight;
    const qreal bandBottom = 0.74 * kLogoHeight;
    DrawLogoBackground(p, QPointF(kLogoWidth / 2.0, (bandTop + bandBottom) / 2));
    DrawLogoLettering(p, bandBottom - 0.05 * kLogoHeight);
    p.end();
    return image;
}

}  // namespace orvalen::imagemaker
