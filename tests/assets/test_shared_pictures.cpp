// The pictures every window shares (the icon, the stretched logo) are made
// once per application and go with it: each test makes applications of its
// own, one after another, as a process may.

#include "assets/AppIcon.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// An application of the test's own, on the platform the test runs on.
class OwnApplication {
public:
    OwnApplication() : m_app(m_argc, m_argv) {}

private:
    int m_argc = 1;
    char m_name[8] = "shared";
    char* m_argv[2] = {m_name, nullptr};
    QGuiApplication m_app;
};

struct Keys {
    qint64 icon = 0;
    qint64 logo = 0;
};

Keys SharedKeys()
{
    return {orvalen::AppIcon().cacheKey(), orvalen::StretchedLogo(QSize(265, 145), 1.0).cacheKey()};
}

} // namespace

class SharedPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void sharedWhileTheApplicationLives();
    void madeAnewForTheNextApplication();
    void logoMadeAnewForAnotherAreaOrRatio_data();
    void logoMadeAnewForAnotherAreaOrRatio();
};

void SharedPicturesTest::sharedWhileTheApplicationLives()
{
    const OwnApplication app;
    const Keys first = SharedKeys();
    const Keys again = SharedKeys();
    QCOMPARE(again.icon, first.icon);
    QCOMPARE(again.logo, first.logo);
    QVERIFY(!orvalen::AppIcon().isNull());
}

// What the first application made is gone with it, not kept for the next
// one (nor left for the process's end, after Qt has been torn down).
void SharedPicturesTest::madeAnewForTheNextApplication()
{
    Keys first;
    {
        const OwnApplication app;
        first = SharedKeys();
    }
    const OwnApplication next;
    const Keys second = SharedKeys();
    QVERIFY(second.icon != first.icon);
    QVERIFY(second.logo != first.logo);
    QCOMPARE(orvalen::AppIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
}

void SharedPicturesTest::logoMadeAnewForAnotherAreaOrRatio_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("another area") << QSize(100, 50) << 1.0 << QSize(100, 50);
    QTest::newRow("another ratio") << QSize(265, 145) << 2.0 << QSize(530, 290);
}

void SharedPicturesTest::logoMadeAnewForAnotherAreaOrRatio()
{
    QFETCH(QSize, area);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    const OwnApplication app;
    const QPixmap usual = orvalen::StretchedLogo(QSize(265, 145), 1.0);
    const QPixmap other = orvalen::StretchedLogo(area, ratio);
    QVERIFY(other.cacheKey() != usual.cacheKey());
    QCOMPARE(other.size(), pixels);
    QCOMPARE(other.devicePixelRatio(), ratio);
    QCOMPARE(other.deviceIndependentSize(), QSizeF(area));
}

QTEST_APPLESS_MAIN(SharedPicturesTest)
#include "test_shared_pictures.moc"
