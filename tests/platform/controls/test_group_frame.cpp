// The group box that paints without image plugins: it draws pixel for pixel
// what Qt's own group box draws, and its first paint loads no image-format
// plugin (Qt's own loads them all).

#include "platform/controls/GroupFrame.h"
#include "tests/support/LoadedImagePlugins.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using orvalen::platform::GroupFrame;

namespace {

QFont PixelFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A box as the language window has one: a frame with a title and choices.
template <typename Box>
QImage Render(const QString& title, const QFont& font, bool checkable, const QSize& size)
{
    QWidget window;
    window.setFont(font);
    auto* box = new Box(title, &window);
    box->setCheckable(checkable);
    box->setGeometry(QRect(QPoint(0, 0), size));
    auto* choice = new QRadioButton(QStringLiteral("English"), box);
    choice->setGeometry(8, 24, 97, 17);
    choice->setChecked(true);
    window.resize(size + QSize(10, 10));
    return window.grab().toImage();
}

} // namespace

class TestGroupFrame : public QObject {
    Q_OBJECT
private slots:
    void paintsWithoutImagePlugins();
    void drawsAsQtDoes_data();
    void drawsAsQtDoes();
};

// First, while no box of Qt's own has painted in this process.
void TestGroupFrame::paintsWithoutImagePlugins()
{
    QCOMPARE(LoadedImagePlugins(), QStringList());
    const QImage ours = Render<GroupFrame>(QStringLiteral("Choose Language"), PixelFont(11), false, {152, 83});
    QVERIFY(!ours.isNull());
    QCOMPARE(LoadedImagePlugins(), QStringList());

    // The check is worth something only if Qt's own box does load them here.
    Render<QGroupBox>(QStringLiteral("Choose Language"), PixelFont(11), false, {152, 83});
    if (LoadedImagePlugins().isEmpty())
        QSKIP("Qt here has no image-format plugins to load");
}

void TestGroupFrame::drawsAsQtDoes_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QSize>("size");

    for (const QString& style : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        const QByteArray s = style.toLatin1();
        QTest::newRow(s + " language window") << style << "Choose Language" << PixelFont(11) << false
                                              << QSize(152, 83);
        QTest::newRow(s + " no title") << style << "" << PixelFont(11) << false << QSize(152, 83);
        QTest::newRow(s + " checkable") << style << "Choose" << PixelFont(11) << true << QSize(152, 83);
        QTest::newRow(s + " large bold title") << style << "&Frame" << PixelFont(21, true) << false
                                               << QSize(200, 120);
        QTest::newRow(s + " small box") << style << "x" << PixelFont(13) << false << QSize(30, 30);
    }
}

void TestGroupFrame::drawsAsQtDoes()
{
    QFETCH(QString, style);
    QFETCH(QString, title);
    QFETCH(QFont, font);
    QFETCH(bool, checkable);
    QFETCH(QSize, size);

    QStyle* const previous = QApplication::style();
    const QString previousName = previous->name();
    QApplication::setStyle(QStyleFactory::create(style));
    const QImage ours = Render<GroupFrame>(title, font, checkable, size);
    const QImage qts = Render<QGroupBox>(title, font, checkable, size);
    QApplication::setStyle(QStyleFactory::create(previousName));

    QCOMPARE(ours.size(), qts.size());
    QVERIFY2(ours == qts, "the box differs from Qt's own");
}

QTEST_MAIN(TestGroupFrame)
#include "test_group_frame.moc"
