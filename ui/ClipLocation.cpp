#include "ClipLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ORVALEN_DATA_DIR
#define ORVALEN_DATA_DIR ""
#endif

namespace orvalen {

QString LocateClip(const QString& fileName,
                   const QString& workingDir,
                   const QString& programDir,
                   const QString& dataDir,
                   const std::function<bool(const QString&)>& fileExists)
{
    const QString inWorkingDir = QDir(workingDir).filePath(fileName);
    for (const QString& dir : {workingDir, programDir, dataDir}) {
        if (dir.isEmpty())
            continue;
        const QString candidate = QDir(dir).filePath(fileName);
        if (fileExists(candidate))
            return candidate;
    }
    return inWorkingDir;
}

QString LocateClip()
{
    // Started from a desktop menu, the working directory is the user's home,
    // so the clip installed with the program must be found without it.
    return LocateClip(QString::fromLatin1(kClipFileName),
                      QDir::currentPath(),
                      QCoreApplication::applicationDirPath(),
                      QString::fromUtf8(ORVALEN_DATA_DIR),
                      [](const QString& path) { return QFileInfo(path).isFile(); });
}

} // namespace orvalen
