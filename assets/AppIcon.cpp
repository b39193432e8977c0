#include "assets/AppIcon.h"
#include "assets/AppIconImages.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

namespace orvalen {
namespace {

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
    QIcon& icon = Shared().icon;
    if (icon.isNull())
        icon = MakeAppIcon();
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
