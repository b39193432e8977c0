// Draws the program icon (hicolor PNGs and a multi-image .ico) and the About
// logo picture into the directory given on the command line.
//
// The images are committed; this tool only runs when someone wants to redraw
// them (`cmake --build <dir> --target regenerate-images`), so the ordinary
// build never depends on fonts or rendering details of the build machine.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const QColor kTeal(0, 128, 128);
const QColor kLightGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);
const char* const kAppId = "com.travimex.Orvalen";

// ---------------------------------------------------------------------------
// Icon drawing. The two small sizes are drawn pixel by pixel with colours of
// the 16-colour VGA palette only, so the 4-bit and 8-bit .ico images are
// exact copies of the 24-bit ones and the icon stays sharp at 16 x 16.

class PixelCanvas {
public:
    explicit PixelCanvas(int size) : image_(size, size, QImage::Format_ARGB32)
    {
        image_.fill(Qt::transparent);
    }
    void Fill(int x0, int y0, int x1, int y1, const QColor& colour)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                image_.setPixelColor(x, y, colour);
    }
    void Clear(int x, int y) { image_.setPixelColor(x, y, Qt::transparent); }
    QImage Image() const { return image_; }

private:
    QImage image_;
};

// A calendar page: teal header with two binding rings, white sheet with a
// grid of grey days and one teal day standing for the weekday found.
QImage DrawIcon16()
{
    PixelCanvas c(16);
    c.Fill(1, 2, 15, 4, kTeal);                       // header
    c.Fill(1, 5, 15, 15, kDarkGrey);                  // sheet outline
    c.Fill(2, 5, 14, 14, kWhite);                     // sheet
    for (int x : {1, 15}) {                           // rounded corners
        c.Clear(x, 2);
        c.Clear(x, 15);
    }
    for (int x : {4, 12}) {                           // binding rings
        c.Fill(x, 1, x, 1, kDarkGrey);
        c.Fill(x, 2, x, 3, kLightGrey);
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const int x = 3 + 3 * col;
            const int y = 6 + 3 * row;
            const bool marked = row == 1 && col == 2;
            c.Fill(x, y, x + 1, y + 1, marked ? kTeal : kLightGrey);
        }
    return c.Image();
}

QImage DrawIcon32()
{
    PixelCanvas c(32);
    c.Fill(1, 3, 31, 9, kTeal);
    c.Fill(1, 10, 31, 31, kDarkGrey);
    c.Fill(2, 10, 30, 30, kWhite);
    for (int x : {1, 31}) {
        c.Clear(x, 3);
        c.Clear(x, 31);
    }
    for (int x : {2, 30}) {   // second pixel of the rounding
        c.Clear(x, 3);
    }
    c.Clear(1, 4);
    c.Clear(31, 4);
    for (int x : {8, 23}) {   // rings: lit left edge, shaded right edge
        c.Fill(x, 1, x, 6, kLightGrey);
        c.Fill(x + 1, 1, x + 1, 6, kDarkGrey);
        c.Fill(x, 3, x, 6, kWhite);
        c.Fill(x, 7, x + 1, 7, kDarkGrey);   // the hole the ring goes through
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
            c.Fill(x, y, x + 2, y + 2, marked ? kTeal : kLightGrey);
        }
    return c.Image();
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

QImage DrawIcon(int size)
{
    if (size == 16)
        return DrawIcon16();
    if (size == 32)
        return DrawIcon32();
    return DrawIconVector(size);
}

// ---------------------------------------------------------------------------
// Windows .ico writer: every entry is a BMP without file header, with the
// height doubled to count the 1-bit AND mask that follows the colour bits.

QList<QRgb> Vga16Palette()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// The VGA colours first (so the small icons keep their exact colours), then a
// 6x6x6 colour cube and a ramp of greys to fill the 256 entries.
QList<QRgb> Palette256()
{
    QList<QRgb> table = Vga16Palette();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.append(qRgb(r * 51, g * 51, b * 51));
    const int greys = 256 - table.size();
    for (int i = 0; i < greys; ++i) {
        const int v = 8 + i * 240 / greys;
        table.append(qRgb(v, v, v));
    }
    return table;
}

void PutLe16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void PutLe32(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xff));
}

int RowBytes(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// Transparent pixels become black in the colour bits: the AND mask then
// leaves the screen untouched there.
QImage OpaqueOnBlack(const QImage& icon)
{
    QImage out(icon.size(), QImage::Format_RGB32);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb px = icon.pixel(x, y);
            out.setPixel(x, y, qAlpha(px) >= 128 ? (px | 0xff000000u) : qRgb(0, 0, 0));
        }
    return out;
}

QByteArray BmpEntry(const QImage& icon, int bitCount)
{
    const int w = icon.width();
    const int h = icon.height();
    const QImage opaque = OpaqueOnBlack(icon);

    QImage indexed;
    QList<QRgb> palette;
    if (bitCount == 4 || bitCount == 8) {
        palette = bitCount == 4 ? Vga16Palette() : Palette256();
        indexed = opaque.convertToFormat(QImage::Format_Indexed8, palette,
                                         Qt::DiffuseDither | Qt::AvoidDither);
    }

    QByteArray out;
    PutLe32(out, 40);                     // biSize
    PutLe32(out, quint32(w));
    PutLe32(out, quint32(h * 2));         // colour bits + AND mask
    PutLe16(out, 1);                      // planes
    PutLe16(out, quint16(bitCount));
    PutLe32(out, 0);                      // BI_RGB
    const int xorBytes = RowBytes(w, bitCount) * h;
    const int andBytes = RowBytes(w, 1) * h;
    PutLe32(out, quint32(xorBytes + andBytes));
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);                      // all palette entries used
    PutLe32(out, 0);

    for (QRgb colour : palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }

    for (int y = h - 1; y >= 0; --y) {    // bottom-up rows
        QByteArray row;
        if (bitCount == 24) {
            for (int x = 0; x < w; ++x) {
                const QRgb px = opaque.pixel(x, y);
                row.append(char(qBlue(px)));
                row.append(char(qGreen(px)));
                row.append(char(qRed(px)));
            }
        } else if (bitCount == 8) {
            for (int x = 0; x < w; ++x)
                row.append(char(indexed.pixelIndex(x, y)));
        } else {
            for (int x = 0; x < w; x += 2) {
                const int hi = indexed.pixelIndex(x, y);
                const int lo = x + 1 < w ? indexed.pixelIndex(x + 1, y) : 0;
                row.append(char((hi << 4) | lo));
            }
        }
        row.append(QByteArray(RowBytes(w, bitCount) - row.size(), '\0'));
        out.append(row);
    }

    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(RowBytes(w, 1), '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(icon.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray IcoFile(const std::vector<QImage>& icons, const std::vector<int>& bitCounts)
{
    struct Entry {
        QImage icon;
        int bitCount;
        QByteArray data;
    };
    std::vector<Entry> entries;
    for (const QImage& icon : icons)
        for (int bits : bitCounts)
            entries.push_back({icon, bits, BmpEntry(icon, bits)});

    QByteArray out;
    PutLe16(out, 0);                      // reserved
    PutLe16(out, 1);                      // type: icon
    PutLe16(out, quint16(entries.size()));
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (const Entry& e : entries) {
        out.append(char(e.icon.width()));
        out.append(char(e.icon.height()));
        out.append(char(e.bitCount == 4 ? 16 : 0));   // colours in palette, 0 if 256 or more
        out.append(char(0));
        PutLe16(out, 1);                              // planes
        PutLe16(out, quint16(e.bitCount));
        PutLe32(out, quint32(e.data.size()));
        PutLe32(out, offset);
        offset += quint32(e.data.size());
    }
    for (const Entry& e : entries)
        out.append(e.data);
    return out;
}

// ---------------------------------------------------------------------------
// About logo: the maker's name in large multicoloured letters on orange and
// yellow rays. The picture is later squeezed to 265 x 145 with four labels
// drawn over it: product and version at the top right, maker name and credit
// line at the bottom. The lettering therefore sits in the band between them
// and the strips under the labels stay light and calm.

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
    for (int i = 0; i < rays; i += 2) {
        const qreal a0 = 2 * M_PI * i / rays;
        const qreal a1 = 2 * M_PI * (i + 1) / rays;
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
    qreal width = -tracking;
    for (QChar ch : name)
        width += metrics.horizontalAdvance(ch) + tracking;
    const qreal scale = 410.0 / width;   // fill the width with a margin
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
        QTransform place;
        place.translate(x + advance / 2, baseline - lift);
        place.rotate(tilt);
        place.translate(-advance / 2, 0);
        const QPainterPath path = place.map(glyph);

        p.fillPath(path.translated(5, 5), QColor(90, 40, 0, 110));   // shadow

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

QImage DrawLogo()
{
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal bandTop = 0.40 * kLogoHeight;
    const qreal bandBottom = 0.74 * kLogoHeight;
    DrawLogoBackground(p, QPointF(kLogoWidth / 2.0, (bandTop + bandBottom) / 2));
    DrawLogoLettering(p, bandBottom - 0.05 * kLogoHeight);
    p.end();
    return image;
}

// ---------------------------------------------------------------------------

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-images <assets directory>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/%2.png")
                                              .arg(size)
                                              .arg(QLatin1String(kAppId)));
        ok = Save(DrawIcon(size), path, "PNG") && ok;
    }
    ok = WriteFile(dir.filePath(QStringLiteral("orvalen.ico")),
                   IcoFile({DrawIcon(16), DrawIcon(32)}, {4, 8, 24})) && ok;
    ok = Save(DrawLogo(), dir.filePath(QStringLiteral("logo.jpg")), "JPG", 90) && ok;
    return ok ? 0 : 1;
}
