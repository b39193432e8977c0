#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QStringList>

namespace orvalen::platform {

QString ApplicationTitleFromPath(const QString& executablePath)
{
    // Both separators count, so a path written the other platform's way
    // still gives the same title.
    const qsizetype lastSeparator = std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    QString name = executablePath.mid(lastSeparator + 1);

    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);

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
