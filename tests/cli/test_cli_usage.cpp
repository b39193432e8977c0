// Runs the built orvalen-weekday with options it cannot take, and with
// --version and --help, and checks what reaches stdout, stderr and the exit
// status.

#include "tests/support/CompanionProcess.h"
#include "texts/Version.h"

#include <QTest>

class CliUsageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wrongUsage_data();
    void wrongUsage();
    void versionAndHelp();
};

// Every run starts from a locale that says nothing about the language, so
// the default is English wherever the tests run.
void CliUsageTest::initTestCase()
{
    ForgetLocale();
}

void CliUsageTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("two fields") << QStringList{"1", "2"};
    QTest::newRow("four fields") << QStringList{"1", "2", "2000", "4"};
    QTest::newRow("unknown option") << QStringList{"--bogus", "1", "1", "2000"};
    QTest::newRow("unknown language") << QStringList{"--lang", "fr", "1", "1", "2000"};
    QTest::newRow("language missing") << QStringList{"1", "1", "2000", "--lang"};
    QTest::newRow("reform missing") << QStringList{"1", "1", "2000", "--reform"};
    QTest::newRow("unknown reform") << QStringList{"--reform", "1600", "1", "1", "2000"};
}

void CliUsageTest::wrongUsage()
{
    QFETCH(QStringList, arguments);

    const Run run = RunCompanion(arguments);
    QVERIFY2(run.err.startsWith(kPrefix), qPrintable(run.err));
    QVERIFY2(run.err.endsWith(kUsageLine), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
}

void CliUsageTest::versionAndHelp()
{
    const Run version = RunCompanion({"--version"});
    QCOMPARE(version.out, QStringLiteral("orvalen-weekday " ORVALEN_VERSION "\n"));
    QCOMPARE(version.exitCode, 0);

    // Help wins over date fields and goes to stdout, as a request, not an error.
    const Run help = RunCompanion({"1", "1", "1", "--help"});
    QVERIFY2(help.out.startsWith(kUsageLine), qPrintable(help.out));
    QVERIFY(help.out.size() > kUsageLine.size());
    QCOMPARE(help.err, QString());
    QCOMPARE(help.exitCode, 0);
}

QTEST_GUILESS_MAIN(CliUsageTest)
#include "test_cli_usage.moc"
