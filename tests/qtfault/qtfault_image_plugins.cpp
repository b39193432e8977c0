// Qt reading a picture by its file name, where the program reads it told
// its format: Fusion's group-box frame, a PNG that Qt reads itself, at the
// first paint of Qt's own group box (GroupFrame). The paint runs in a fresh
// child process, as a plugin once loaded stays.

#include "tests/qtfault/QtFault.h"
#include "tests/support/LoadedImagePlugins.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>

namespace {

constexpr char kChild[] = "--paint-qt-group-box";

// The image-format plugins this Qt has installed, by file name.
QStringList InstalledImagePlugins()
{
    QStringList plugins;
    for (const QString& folder : QCoreApplication::libraryPaths())
        for (const QString& plugin :
             QDir(folder + QStringLiteral("/imageformats")).entryList({QStringLiteral("*.so")}, QDir::Files))
            if (!plugins.contains(plugin))
                plugins << plugin;
    return plugins;
}

// Run as a child: the first paint of Qt's own group box under Fusion, then
// the plugins loaded by it, one a line after "loaded:".
int PaintQtGroupBox(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!LoadedImagePlugins().isEmpty()) {
        std::printf("image plugins loaded before the paint\n");
        return 3;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    auto* box = new QGroupBox(QStringLiteral("Choose Language"), &window);
    box->setGeometry(0, 0, 152, 83);
    new QRadioButton(QStringLiteral("English"), box);
    window.resize(160, 90);
    if (window.grab().isNull())
        return 4;
    std::printf("loaded:\n");
    for (const QString& plugin : LoadedImagePlugins())
        std::printf("%s\n", qPrintable(QFileInfo(plugin).fileName()));
    return 0;
}

} // namespace

class QtFaultImagePlugins : public QObject {
    Q_OBJECT
private slots:
    void groupBoxPaintLoadsPlugins();
};

void QtFaultImagePlugins::groupBoxPaintLoadsPlugins()
{
    // Without plugins to load, no Qt would show the fault.
    const QStringList installed = InstalledImagePlugins();
    if (installed.size() < 2)
        QSKIP(qPrintable(QStringLiteral("Qt here has too few image-format plugins: %1").arg(installed.join(u' '))));

    const qtfault::ChildRun run = qtfault::RunSelf({QLatin1String(kChild)}, 30000);
    QTFAULT_PROBE_RAN(run.finished && run.status == QProcess::NormalExit && run.exitCode == 0 &&
                          run.output.contains(QLatin1String("loaded:\n")),
                      run);
    const QStringList loaded = run.output.section(QStringLiteral("loaded:\n"), 1).split(u'\n', Qt::SkipEmptyParts);
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 2)
    // GroupFrame lets Qt paint from 6.11.2, whose Fusion loads no plugin for
    // the box: that must stay so on every Qt the guard lets through.
    QVERIFY2(loaded.isEmpty(),
             qPrintable(QStringLiteral("Qt %1 loads image plugins (%2) at a group box's first paint again: "
                                       "GroupFrame's guard (QT_VERSION_CHECK(6, 11, 2)) must reach this version")
                            .arg(QString::fromLatin1(qVersion()), loaded.join(u' '))));
#else
    // A PNG needs no plugin at all; Qt asks every one before reading it itself.
    QTFAULT_STILL_THERE(!loaded.isEmpty(), "GroupFrame",
                        QStringLiteral("the first paint of Qt's own group box under Fusion loads no image plugin "
                                       "(installed: %1)")
                            .arg(installed.join(u' ')));
#endif
}

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], kChild) == 0)
        return PaintQtGroupBox(argc, argv);
    QApplication app(argc, argv);
    QtFaultImagePlugins test;
    return QTest::qExec(&test, argc, argv);
}

#include "qtfault_image_plugins.moc"
