// How the program ends from the weekday window, watched from outside: the
// exit status is only seen by running a separate process.

#include "texts/Version.h"

#include <QProcess>
#include <QTest>

class TestWeekdayWindowExit : public QObject {
    Q_OBJECT

private slots:
    void endsWithStatus_data();
    void endsWithStatus();
};

void TestWeekdayWindowExit::endsWithStatus_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("output"); // after the greeting, line by line

    QTest::newRow("empty field stops with 1")
        << "empty-field" << 1
        << QStringList{"box 'Error' over fields '0' '0' '0'", "ended with result '' and gauge 50"};
    QTest::newRow("exit button closes the main window first")
        << "exit-button" << 0
        << QStringList{"main window closed", "weekday window closed", "ended with result '' and gauge 0"};
    QTest::newRow("close box ends the program too")
        << "close-box" << 0
        << QStringList{"weekday window closed", "main window closed", "ended with result '' and gauge 0"};
}

void TestWeekdayWindowExit::endsWithStatus()
{
    QFETCH(QString, action);
    QFETCH(int, status);
    QFETCH(QStringList, output);

    QProcess driver;
    driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // As text: lines end the system's way, "\r\n" on Windows.
    driver.start(QStringLiteral(ORVALEN_DRIVER_PATH), {action}, QIODevice::ReadOnly | QIODevice::Text);
    // A program that fails to end would hang here; the wait only bounds that.
    QVERIFY(driver.waitForFinished(60000));
    QCOMPARE(driver.exitStatus(), QProcess::NormalExit);

    QStringList lines = QString::fromUtf8(driver.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.takeFirst(), QStringLiteral("box 'Orvalen! Ver. " ORVALEN_VERSION ", Travimex' over fields '' '' ''"));
    QCOMPARE(lines, output);
    QCOMPARE(driver.exitCode(), status);
}

QTEST_GUILESS_MAIN(TestWeekdayWindowExit)
#include "test_weekday_window_exit.moc"
