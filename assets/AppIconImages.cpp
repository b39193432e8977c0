#include "assets/AppIconImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cmath>
#include <cstring>

namespace orvalen {
namespace {

// A square of raw premultiplied ARGB32 pixels, as the build leaves it.
QImage RawSquare(const QString& resourcePath)
{
    const QByteArray pixels = QResource(resourcePath).uncompressedData();
    const int side = int(std::lround(std::sqrt(double(pixels.size()) / 4)));
    if (side <= 0 || qsizetype(side) * side * 4 != pixels.size())
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    std::memcpy(image.bits(), pixels.constData(), std::size_t(pixels.size()));
    return image;
}

} // namespace

QIcon MakeAppIcon()
{
    // The Linux build embeds only the sizes a title bar and a task switcher
    // draw, since each window hands all its icon's pixels to the window
    // system; the large ones are installed as hicolor icons for the desktop
    // entry. The Windows build embeds none (assets/CMakeLists.txt), and the
    // icon stays empty: a window without an icon of its own takes the
    // program's icon resource (IDI_ICON1), and Windows picks from it the size
    // and colour depth each place needs, 16 colours included, as it does for
    // any program.
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/orvalen/icons")).entryInfoList())
        icon.addPixmap(QPixmap::fromImage(RawSquare(file.filePath())));
    return icon;
}

} // namespace orvalen
