/*
 * Checks which path LocateClip picks for a clip, given a working directory, a program directory
 * and an optional data folder. Each row lists the files that exist, and the test hands LocateClip
 * a lambda that answers from that list, so no real disk is read. The fixed folders are /home/u and
 * /opt/o/bin; only the data folder varies by row.
 */
#include "ui/ClipLocation.h"

#include <QTest>

class TestClipLocation : public QObject {
    Q_OBJECT

private slots:
    void firstFolderHoldingTheClip_data();
    void firstFolderHoldingTheClip();
};

void TestClipLocation::firstFolderHoldingTheClip_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("found");

    const QString share = QStringLiteral("/usr/share/orvalen");
    QTest::newRow("working directory first")
        << QStringList{"/home/u/cool.avi", "/opt/o/bin/cool.avi", "/usr/share/orvalen/cool.avi"} << share
        << "/home/u/cool.avi";
    QTest::newRow("then beside the program")
        << QStringList{"/opt/o/bin/cool.avi", "/usr/share/orvalen/cool.avi"} << share << "/opt/o/bin/cool.avi";
    QTest::newRow("then the data folder") << QStringList{"/usr/share/orvalen/cool.avi"} << share
                                          << "/usr/share/orvalen/cool.avi";
    QTest::newRow("nowhere: the working directory, to fail there")
        << QStringList{} << share << "/home/u/cool.avi";
    // With an empty data folder, a plain join could ask for "cool.avi" itself, which this row says
    // exists; the expected fallback shows it was not accepted.
    QTest::newRow("no data folder configured") << QStringList{"cool.avi"} << QString() << "/home/u/cool.avi";
    QTest::newRow("other names do not count")
        << QStringList{"/home/u/COOL.AVI", "/opt/o/bin/cool.avi.part"} << share << "/home/u/cool.avi";
}

void TestClipLocation::firstFolderHoldingTheClip()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, dataDir);
    QFETCH(QString, found);

    QStringList asked;
    // Records each path before answering, so refused candidates are checked below as well.
    const auto exists = [&](const QString& path) {
        asked << path;
        return existing.contains(path);
    };
    QCOMPARE(orvalen::LocateClip(QStringLiteral("cool.avi"), QStringLiteral("/home/u"), QStringLiteral("/opt/o/bin"),
                                 dataDir, exists),
             found);
    QVERIFY(!asked.contains(QStringLiteral("cool.avi"))); // never a bare relative name
}

QTEST_GUILESS_MAIN(TestClipLocation)
#include "test_clip_location.moc"
