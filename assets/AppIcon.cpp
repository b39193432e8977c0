#include "assets/AppIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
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

// What the windows share, made once per application. It lives as long as
// the application and no longer: it goes from the application's destructor
// (qAddPostRoutine), while the window system it was made for is still there,
// not with the process's static destructors after Qt has been torn down.
// The next application, if any, makes its own.
struct SharedPictures {
    QIcon icon;
    QPixmap stretchedLogo;
};

SharedPictures* shared = nullptr;

void ForgetSharedPictures()
{
    delete shared;
    shared = nullptr;
}

SharedPictures& Shared()
{
    if (!shared) {
        shared = new SharedPictures;
        qAddPostRoutine(ForgetSharedPictures);
    }
    return *shared;
}

} // namespace

QIcon AppIcon()
{
    // Every window shares these pixmaps. The build embeds only the sizes a
    // title bar and a task switcher draw, since each window hands all its
    // icon's pixels to the window system; the large ones are installed as
    // hicolor icons for the desktop entry.
    QIcon& icon = Shared().icon;
    if (icon.isNull())
        for (const QFileInfo& file : QDir(QStringLiteral(":/orvalen/icons")).entryInfoList())
            icon.addPixmap(QPixmap::fromImage(RawSquare(file.filePath())));
    return icon;
}

QPixmap LogoPicture()
{
    QImageReader reader(QStringLiteral(":/orvalen/logo.jpg"), "jpeg");
    // Told the format and not to guess, the reader goes straight to the JPEG
    // plugin instead of asking each plugin first, which would load them all.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap StretchedLogo(QSize area, qreal devicePixelRatio)
{
    QPixmap& stretched = Shared().stretchedLogo;
    if (stretched.isNull() || stretched.deviceIndependentSize() != QSizeF(area)
        || stretched.devicePixelRatio() != devicePixelRatio) {
        stretched = LogoPicture().scaled(area * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        stretched.setDevicePixelRatio(devicePixelRatio);
    }
    return stretched;
}

}  // namespace orvalen
