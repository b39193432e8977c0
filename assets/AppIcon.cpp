#include "AppIcon.h"

#include <QSize>
#include <QString>

namespace orvalen {

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/orvalen/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap LogoPicture()
{
    return QPixmap(QStringLiteral(":/orvalen/logo.jpg"));
}

}  // namespace orvalen
