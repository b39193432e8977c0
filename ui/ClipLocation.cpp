#include "ui/ClipLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ORVALEN_DATA_DIR
#define ORVALEN_DATA_DIR ""
#endif
#ifndef ORVALEN_DATA_DIR_FROM_PROGRAM
#define ORVALEN_DATA_DIR_FROM_PROGRAM ""
#endif

namespace orvalen {

QString LocateClip(const QString& fileName,
                   const QString& workingDir,
                   const QString& programDir,
                   const QString& dataDir,
                   const std::function<bool(const QString&)>& fileExists)
{
    for (const QString& dir : {workingDir, programDir, dataDir}) {
        if (dir.isEmpty())
            continue;
        const QString candidate = QDir(dir).filePath(fileName);
        if (fileExists(candidate))
            return candidate;
    }
    // Nowhere: opening the working directory's name fails the usual way.
    return QDir(workingDir).filePath(fileName);
}

QString LocateClip()
{
    // Started from a desktop menu, the working directory is the user's home,
    // so the clip installed with the program must be found without it.
    const QString programDir = QCoreApplication::applicationDirPath();
    const auto isFile = [](const QString& path) { return QFileInfo(path).isFile(); };
    // The data folder as installed beside the program, wherever the install
    // went; the configured one when the program was moved on its own.
    QString dataDir;
    if (const QString fromProgram = QString::fromUtf8(ORVALEN_DATA_DIR_FROM_PROGRAM); !fromProgram.isEmpty())
        dataDir = QDir::cleanPath(QDir(programDir).filePath(fromProgram));
    if (dataDir.isEmpty() || !isFile(QDir(dataDir).filePath(QString::fromLatin1(kClipFileName))))
        dataDir = QString::fromUtf8(ORVALEN_DATA_DIR);
    return LocateClip(QString::fromLatin1(kClipFileName), QDir::currentPath(), programDir, dataDir, isFile);
}

} // namespace orvalen
