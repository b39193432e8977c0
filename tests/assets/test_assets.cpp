#include "assets/AppIcon.h"

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QtTest>

#include <cstdint>

namespace {

struct IcoEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    QByteArray data;   // the BMP image: header, palette, colour bits, AND mask
};

quint32 Le(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

QList<IcoEntry> ReadIco(const QByteArray& file)
{
    QList<IcoEntry> entries;
    if (file.size() < 6 || Le(file, 0, 2) != 0 || Le(file, 2, 2) != 1)
        return entries;
    const int count = int(Le(file, 4, 2));
    for (int i = 0; i < count; ++i) {
        const int at = 6 + 16 * i;
        if (at + 16 > file.size())
            return {};
        IcoEntry e;
        e.width = quint8(file[at]) == 0 ? 256 : quint8(file[at]);
        e.height = quint8(file[at + 1]) == 0 ? 256 : quint8(file[at + 1]);
        e.bitCount = int(Le(file, at + 6, 2));
        const quint32 size = Le(file, at + 8, 4);
        const quint32 offset = Le(file, at + 12, 4);
        if (qint64(offset) + size > file.size())
            return {};
        e.data = file.mid(int(offset), int(size));
        entries.append(e);
    }
    return entries;
}

int RowBytes(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// Decodes one entry the way Windows shows it: palette or direct colour,
// bottom-up rows, a set AND-mask bit meaning transparent.
QImage DecodeBmpEntry(const IcoEntry& e)
{
    const QByteArray& d = e.data;
    const int headerSize = int(Le(d, 0, 4));
    const int bits = int(Le(d, 14, 2));
    const int paletteSize = bits <= 8 ? (1 << bits) : 0;
    const int colourStart = headerSize + 4 * paletteSize;
    const int maskStart = colourStart + RowBytes(e.width, bits) * e.height;
    if (maskStart + RowBytes(e.width, 1) * e.height != d.size())
        return {};

    QImage image(e.width, e.height, QImage::Format_ARGB32);
    for (int y = 0; y < e.height; ++y) {
        const int row = e.height - 1 - y;
        const int colourRow = colourStart + row * RowBytes(e.width, bits);
        const int maskRow = maskStart + row * RowBytes(e.width, 1);
        for (int x = 0; x < e.width; ++x) {
            int offset = 0;
            if (bits == 24) {
                offset = colourRow + 3 * x;
            } else {
                const quint8 byte = quint8(d[colourRow + x * bits / 8]);
                const int index = bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 0x0f);
                offset = headerSize + 4 * index;
            }
            const bool transparent = (quint8(d[maskRow + x / 8]) & (0x80 >> (x % 8))) != 0;
            image.setPixel(x, y, qRgba(quint8(d[offset + 2]), quint8(d[offset + 1]),
                                       quint8(d[offset]), transparent ? 0 : 255));
        }
    }
    return image;
}

// The icon as the .ico can hold it: fully opaque or fully transparent.
QImage WithBinaryAlpha(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            image.setPixel(x, y, qAlpha(px) >= 128 ? (px | 0xff000000u) : 0u);
        }
    return image;
}

bool IsOrangeOrYellow(const QColor& c)
{
    return c.hsvHue() >= 20 && c.hsvHue() <= 62 && c.hsvSaturation() > 80 && c.value() > 200;
}

}  // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void icoHoldsSixImagesOfTheTwoSizes()
    {
        QFile file(QStringLiteral(ORVALEN_ASSETS_DIR "/orvalen.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<IcoEntry> entries = ReadIco(file.readAll());

        QSet<QPair<int, int>> found;
        for (const IcoEntry& e : entries) {
            QCOMPARE(e.height, e.width);
            QCOMPARE(int(Le(e.data, 0, 4)), 40);                // BITMAPINFOHEADER
            QCOMPARE(int(Le(e.data, 4, 4)), e.width);
            QCOMPARE(int(Le(e.data, 8, 4)), 2 * e.height);      // colour bits + mask
            QCOMPARE(int(Le(e.data, 14, 2)), e.bitCount);
            found.insert({e.width, e.bitCount});
        }
        const QSet<QPair<int, int>> expected = {{16, 4}, {16, 8}, {16, 24},
                                                {32, 4}, {32, 8}, {32, 24}};
        QCOMPARE(entries.size(), 6);
        QCOMPARE(found, expected);
    }

    void icoImagesShowTheIcon_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("entry %d", i) << i;
    }

    // Every depth must decode to the same picture as the PNG of its size:
    // catches row order, padding, nibble order, palette and mask mistakes.
    void icoImagesShowTheIcon()
    {
        QFETCH(int, index);
        QFile file(QStringLiteral(ORVALEN_ASSETS_DIR "/orvalen.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<IcoEntry> entries = ReadIco(file.readAll());
        QVERIFY(index < entries.size());
        const IcoEntry& e = entries[index];

        const QImage decoded = DecodeBmpEntry(e);
        QVERIFY2(!decoded.isNull(), "entry size does not match its header");
        const QImage png(QStringLiteral(ORVALEN_ASSETS_DIR "/icons/hicolor/%1x%1/apps/com.travimex.Orvalen.png")
                             .arg(e.width));
        QCOMPARE(png.size(), QSize(e.width, e.height));
        QCOMPARE(decoded, WithBinaryAlpha(png));
    }

    void appIconOffersTheWindowSizes()
    {
        const QIcon icon = orvalen::AppIcon();
        // Title bars and task switchers; every size a window carries goes to
        // the window system with each window, so the theme's large ones stay out.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        // The raw pixels the build embeds are the theme's PNGs, to the pixel.
        for (int side : {16, 32, 48}) {
            const QImage shown = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage drawn(QStringLiteral(ORVALEN_ASSETS_DIR "/icons/hicolor/%1x%1/apps/com.travimex.Orvalen.png")
                                   .arg(side));
            QCOMPARE(shown, drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                .convertToFormat(QImage::Format_ARGB32));
        }
        // Made once: every window shares the same decoded pixmaps.
        QCOMPARE(orvalen::AppIcon().cacheKey(), icon.cacheKey());
    }

    void logoIsTheNameOnOrangeAndYellow()
    {
        const QImage logo = orvalen::LogoPicture().toImage();
        QCOMPARE(logo.size(), QSize(454, 340));

        for (QPoint corner : {QPoint(2, 2), QPoint(451, 2), QPoint(2, 337), QPoint(451, 337)})
            QVERIFY2(IsOrangeOrYellow(logo.pixelColor(corner)),
                     qPrintable(logo.pixelColor(corner).name()));

        // The letters sit in the band between the labels, each in its own
        // colour: count the clearly distinct hues there.
        QHash<int, int> pixelsPerHue;
        for (int y = int(0.40 * 340); y < int(0.76 * 340); ++y)
            for (int x = 0; x < logo.width(); ++x) {
                const QColor c = logo.pixelColor(x, y);
                if (c.hsvSaturation() > 140 && c.value() > 80 && !IsOrangeOrYellow(c))
                    ++pixelsPerHue[c.hsvHue() / 30];
            }
        int hues = 0;
        for (int count : pixelsPerHue)
            hues += count > 300 ? 1 : 0;
        QVERIFY2(hues >= 4, qPrintable(QStringLiteral("%1 hues").arg(hues)));

        // Top strip under the product and version lines stays free of letters.
        for (int x = 0; x < logo.width(); x += 4)
            QVERIFY(IsOrangeOrYellow(logo.pixelColor(x, 30)));
    }
};

QTEST_MAIN(TestAssets)
#include "test_assets.moc"
