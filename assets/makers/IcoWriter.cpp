/*
 * Packs every icon at every requested colour depth into one ICO file. BmpEntry turns an image into
 * a headerless-file bitmap: info header, palette if any, colour rows and a one-bit transparency
 * mask. IcoFile makes all these blocks first, because the directory in front of them must state
 * their sizes and positions. Numbers are written byte by byte in little-endian order, whatever the
 * host uses.
 */
#include "assets/makers/IcoWriter.h"

#include <QList>
#include <QRgb>

namespace orvalen::imagemaker {
namespace {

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
    // 16 VGA colours and 216 cube colours leave 24 greys, running from 8 to 238 in steps of 10.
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

// Bitmap rows are padded to whole 32-bit units: 17 pixels at 4 bits are 68 bits, which take three
// units or 12 bytes.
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
            // The same threshold of 128 decides the mask in BmpEntry; the two must agree, or
            // hidden pixels would keep colour and visible ones turn black.
            out.setPixel(x, y, qAlpha(px) >= 128 ? (px | 0xff000000u) : qRgb(0, 0, 0));
        }
    return out;
}

// Accepts 4, 8 or 24 bits: the first two go through a palette, while 24 writes the colours
// directly.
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
    // Readers of icon bitmaps expect the doubled height, although both parts cover the same h
    // rows.
    PutLe32(out, quint32(h * 2));         // colour bits + AND mask
    PutLe16(out, 1);                      // planes
    PutLe16(out, quint16(bitCount));
    PutLe32(out, 0);                      // BI_RGB
    // A 16 by 16 icon at 4 bits has 8 * 16 = 128 colour bytes and 4 * 16 = 64 mask bytes, 192 in
    // all.
    const int xorBytes = RowBytes(w, bitCount) * h;
    const int andBytes = RowBytes(w, 1) * h;
    PutLe32(out, quint32(xorBytes + andBytes));
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);                      // all palette entries used
    PutLe32(out, 0);

    // At 24 bits the palette is empty, so nothing is written and the rows follow the header
    // directly.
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
                // Two pixels share a byte with the left one in the high half: indexes 5 and 12
                // give 0x5C. An odd width leaves the last low half 0.
                const int lo = x + 1 < w ? indexed.pixelIndex(x + 1, y) : 0;
                row.append(char((hi << 4) | lo));
            }
        }
        // Fills the row up to the length already counted in xorBytes, so the header's size stays
        // true.
        row.append(QByteArray(RowBytes(w, bitCount) - row.size(), '\0'));
        out.append(row);
    }

    // The mask must read the original icon, since the opaque copy has lost its alpha. A set bit
    // marks a transparent pixel, leftmost in the highest bit: x = 10 sets 0x20 in byte 1.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(RowBytes(w, 1), '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(icon.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

}  // namespace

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
    // Image data starts after the 6-byte header and 16 bytes per entry: two icons at three depths
    // make 6 entries, so the first block is at 102.
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (const Entry& e : entries) {
        // Each dimension has a single byte; 256 wraps to 0, which the format reads as 256, so
        // larger icons cannot be described.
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
    // The blocks must follow in the directory's order, because the offsets were added up that way.
    for (const Entry& e : entries)
        out.append(e.data);
    return out;
}

}  // namespace orvalen::imagemaker
