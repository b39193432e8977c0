#include "platform/application/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace orvalen::platform {

QString ApplicationTitleFromPath(const QString& executablePath)
{
    // Both separators count, so a path written the other platform's way
    // still gives the same title; QFileInfo knows only this platform's.
    const QString name = QFileInfo(QString(executablePath).replace(u'\\', u'/')).completeBaseName();

    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    if (!QCoreApplication::instance())
        return QString();
    QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty() && !QCoreApplication::arguments().isEmpty())
        path = QCoreApplication::arguments().constFirst();
    return ApplicationTitleFromPath(path);
}

} // namespace orvalen::platform
