// Build step: one size of the program icon as raw premultiplied ARGB32
// pixels, rows top to bottom. The program hands these to its windows as they
// are, so setting a window's icon at start-up decodes no PNG and loads none
// of Qt's image-format plugins.
//
//   make-window-icon ICON.png OUT.argb

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: make-window-icon ICON.png OUT.argb\n", stderr);
        return 2;
    }
    const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "make-window-icon: %s is not a square picture\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make-window-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    for (int y = 0; y < icon.height(); ++y)
        out.write(reinterpret_cast<const char*>(icon.constScanLine(y)), qint64(icon.width()) * 4);
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
