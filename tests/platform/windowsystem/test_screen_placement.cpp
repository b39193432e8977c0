// Windows keep their fixed screen positions wherever they fit, and are
// moved just enough to fit where they do not: at twice the scale on a
// 1280 x 1024 screen the weekday window would otherwise open half off it.
//
// The screen comes from ORVALEN_TEST_SCREEN ("WIDTHxHEIGHT@SCALE"), set per
// run by CTest; the offscreen platform is given that screen before the
// application starts.

#include "platform/application/Application.h"
#include "platform/windowsystem/ScreenPlacement.h"
#include "tests/support/ModalBoxWatcher.h"
#include "ui/forms/AboutWindow.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"
#include "ui/forms/Lang.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using orvalen::platform::FitInside;

namespace {

struct TestScreen {
    QSize size{1024, 768};
    int scale = 1;
};

TestScreen ScreenFromEnvironment()
{
    TestScreen screen;
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)@(\\d+)$"))
                                              .match(qEnvironmentVariable("ORVALEN_TEST_SCREEN"));
    if (match.hasMatch()) {
        screen.size = {match.captured(1).toInt(), match.captured(2).toInt()};
        screen.scale = match.captured(3).toInt();
    }
    return screen;
}

const TestScreen kScreen = ScreenFromEnvironment();

// The screen as the program sees it, in its own (scaled) coordinates.
QRect LogicalScreen()
{
    return QRect(QPoint(0, 0), kScreen.size / kScreen.scale);
}

bool Fits(QSize frame, QPoint at)
{
    return LogicalScreen().contains(QRect(at, frame));
}

} // namespace

class TestScreenPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fitInside_data();
    void fitInside();
    void windowsStayOnScreen_data();
    void windowsStayOnScreen();
};

void TestScreenPlacement::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), LogicalScreen());
}

void TestScreenPlacement::fitInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("placed");

    const QRect area(0, 0, 640, 512);
    QTest::newRow("fits: kept") << QRect(224, 300, 339, 152) << area << QPoint(224, 300);
    QTest::newRow("touching the corner: kept") << QRect(301, 360, 339, 152) << area << QPoint(301, 360);
    QTest::newRow("over the bottom") << QRect(224, 446, 339, 152) << area << QPoint(224, 360);
    QTest::newRow("over right and bottom") << QRect(527, 429, 350, 152) << area << QPoint(290, 360);
    QTest::newRow("over the left and top") << QRect(-20, -5, 100, 100) << area << QPoint(0, 0);
    QTest::newRow("wider than the area: left edge in") << QRect(100, 10, 700, 100) << area << QPoint(0, 10);
    QTest::newRow("area off the origin") << QRect(0, 0, 100, 100) << QRect(50, 30, 400, 300) << QPoint(50, 30);
    QTest::newRow("taller than an offset area: top edge in")
        << QRect(60, 500, 100, 400) << QRect(50, 30, 400, 300) << QPoint(60, 30);
}

void TestScreenPlacement::fitInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, placed);
    QCOMPARE(FitInside(frame, area), placed);
}

void TestScreenPlacement::windowsStayOnScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("language") << "language" << QPoint(432, 329);
    QTest::newRow("weekday en") << "en" << QPoint(224, 446);
    QTest::newRow("weekday bg") << "bg" << QPoint(527, 429);
    QTest::newRow("About en") << "about en" << QPoint(398, 256);
    QTest::newRow("About bg") << "about bg" << QPoint(397, 255);
}

void TestScreenPlacement::windowsStayOnScreen()
{
    QFETCH(QString, window);
    QFETCH(QPoint, position);

    ModalBoxWatcher greeting;
    const QString clip = QStringLiteral(ORVALEN_CLIP_PATH);
    std::unique_ptr<QWidget> opened;
    if (window == u"language") {
        opened.reset(new TForm2());
    } else if (window == u"en") {
        auto* form = new TForm1(nullptr, clip);
        opened.reset(form);
        form->FormCreate();
    } else if (window == u"bg") {
        auto* form = new TForm3(nullptr, clip);
        opened.reset(form);
        form->FormCreate();
    } else {
        opened.reset(orvalen::OpenAboutWindow(window.endsWith(u"bg") ? orvalen::Language::Bulgarian
                                                                      : orvalen::Language::English));
    }
    QVERIFY(QTest::qWaitForWindowExposed(opened.get()));

    const QRect frame = opened->frameGeometry();
    QVERIFY2(frame.size() != opened->size(), "the platform reports no frame");
    QVERIFY2(LogicalScreen().contains(frame),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 off the screen")
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    if (Fits(frame.size(), position)) {
        QCOMPARE(frame.topLeft(), position);
    } else {
        // Moved just enough: each coordinate is kept, or the frame touches
        // the screen's edge on that side.
        QVERIFY(frame.x() == position.x() || frame.right() == LogicalScreen().right());
        QVERIFY(frame.y() == position.y() || frame.bottom() == LogicalScreen().bottom());
    }
}

int main(int argc, char** argv)
{
    // A screen of the requested size for the offscreen platform, named by a
    // path relative to the working folder: the platform's options are
    // separated by colons, as a Windows path is after its drive.
    QTemporaryDir configDir(QStringLiteral("screen-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(configDir.filePath(QStringLiteral("screen.json")));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(kScreen.size.width())
                   .arg(kScreen.size.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScreen.scale));

    orvalen::platform::Application app(argc, argv);
    TestScreenPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_placement.moc"
