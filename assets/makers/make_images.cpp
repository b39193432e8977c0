// Draws the program icon (hicolor PNGs and a multi-image .ico) and the About
// logo picture into the directory given on the command line.
//
// The images are committed; this tool only runs when someone wants to redraw
// them (`cmake --build <dir> --target regenerate-images`), so the ordinary
// build never depends on fonts or rendering details of the build machine.

#include "assets/makers/IcoWriter.h"
#include "assets/makers/IconDrawing.h"
#include "assets/makers/LogoDrawing.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

using namespace orvalen::imagemaker;

namespace {

const char* const kAppId = "com.travimex.Orvalen";

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-images <assets directory>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/%2.png")
                                              .arg(size)
                                              .arg(QLatin1String(kAppId)));
        ok = Save(DrawIcon(size), path, "PNG") && ok;
    }
    ok = WriteFile(dir.filePath(QStringLiteral("orvalen.ico")),
                   IcoFile({DrawIcon(16), DrawIcon(32)}, {4, 8, 24})) && ok;
    ok = Save(DrawLogo(), dir.filePath(QStringLiteral("logo.jpg")), "JPG", 90) && ok;
    return ok ? 0 : 1;
}
