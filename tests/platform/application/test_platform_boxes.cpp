#include "platform/accessibility/OrcaForms.h"
#include "platform/application/Application.h"
#include "platform/application/ApplicationTitle.h"
#include "platform/application/MessageBoxes.h"
#include "tests/support/ModalBoxWatcher.h"
#include "tests/support/ThrowingButtonWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace orvalen::platform;

namespace {

// The title every box of this test program carries.
const QString kTitle = QStringLiteral("test_platform_boxes");

} // namespace

class TestPlatformBoxes : public QObject {
    Q_OBJECT

private slots:
    void titleFromPath_data();
    void titleFromPath();
    void runningProgramTitle();
    void errorTextEndsWithFullStop_data();
    void errorTextEndsWithFullStop();
    void boxesAreModalWithOkAndTitle_data();
    void boxesAreModalWithOkAndTitle();
    void errorThrownByClickIsReportedAndProgramGoesOn();
    void mnemonicAnswersAltAndLetter_data();
    void mnemonicAnswersAltAndLetter();
};

void TestPlatformBoxes::titleFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("windows, upper case") << "C:/x/ORVALEN.EXE" << "Orvalen";
    QTest::newRow("backslashes") << "C:\\Program Files\\WeekDay.Exe" << "Weekday";
    QTest::newRow("unix, no extension") << "/usr/bin/orvalen" << "orvalen";
    QTest::newRow("first letter kept lower") << "/opt/orVALEN" << "orvalen";
    QTest::newRow("only the last extension") << "/opt/ORV.TAR.EXE" << "Orv.tar";
    QTest::newRow("dot in a directory only") << "/opt/v1.0/ORVALEN" << "Orvalen";
    QTest::newRow("non-latin") << QString::fromUtf8("/opt/ЕДНО.exe") << QString::fromUtf8("Едно");
    QTest::newRow("bare name") << "ORVALEN.EXE" << "Orvalen";
}

void TestPlatformBoxes::titleFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromPath(path), title);
}

void TestPlatformBoxes::runningProgramTitle()
{
    QCOMPARE(ApplicationTitle(), kTitle);
}

void TestPlatformBoxes::errorTextEndsWithFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("added") << "'1a' is not a valid integer value" << "'1a' is not a valid integer value.";
    QTest::newRow("already there") << "Cannot open AVI." << "Cannot open AVI.";
    QTest::newRow("other punctuation") << "Stop!" << "Stop!.";
    QTest::newRow("inner dot only") << "v1.0" << "v1.0.";
}

void TestPlatformBoxes::errorTextEndsWithFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestPlatformBoxes::boxesAreModalWithOkAndTitle_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QMessageBox::Icon>("icon");

    QTest::newRow("message") << false << "Hello" << "Hello" << QMessageBox::NoIcon;
    QTest::newRow("error") << true << "Bad" << "Bad." << QMessageBox::Critical;
    // Texts show as they are, never as markup.
    QTest::newRow("message with a tag") << false << "<b>x" << "<b>x" << QMessageBox::NoIcon;
    QTest::newRow("message with a line break tag") << false << "a<br>b" << "a<br>b" << QMessageBox::NoIcon;
    QTest::newRow("error with a tag") << true << "'<i>1</i>' is no integer" << "'<i>1</i>' is no integer."
                                      << QMessageBox::Critical;
    QTest::newRow("error with an entity") << true << "'&lt;' is no integer" << "'&lt;' is no integer."
                                          << QMessageBox::Critical;
}

void TestPlatformBoxes::boxesAreModalWithOkAndTitle()
{
    QFETCH(bool, error);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QMessageBox::Icon, icon);

    QWidget window;
    window.show();
    ModalBoxWatcher boxes;

    if (error)
        ShowErrorBox(&window, message);
    else
        ShowMessage(&window, message);

    QCOMPARE(boxes.count(), 1); // the watcher only sees modal windows
    QCOMPARE(boxes.last().title, kTitle);
    QCOMPARE(boxes.last().text, shown);
    // Screen readers that read an alert by its description alone hear it
    // all, and so does Orca 51, which reads its text where it leaves the
    // description out. On Windows the box is as Qt gives it to UI
    // Automation, without a text of its own.
    QCOMPARE(boxes.last().description, shown);
    QCOMPARE(boxes.last().accessibleText, kAlertsInOrcasForms ? shown : QString());
    QCOMPARE(boxes.last().icon, icon);
    QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.last().parent, &window);
}

// A real click, delivered through the window system, on a handler
// connected the way the windows connect theirs.
void TestPlatformBoxes::errorThrownByClickIsReportedAndProgramGoesOn()
{
    ThrowingButtonWindow fixture;
    QObject::connect(fixture.failing, &QPushButton::clicked,
                     ReportingErrors([&fixture] { fixture.failingHandler(); }));
    QVERIFY(fixture.show());

    fixture.checkFailedPressIsReportedAndWindowGoesOn(kTitle);
}

// What the keyboard sends for Alt+letter: the key code of the upper-case
// letter and the typed character as text.
void TestPlatformBoxes::mnemonicAnswersAltAndLetter_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("latin") << "&Result" << int(Qt::Key_R) << "r";
    QTest::newRow("cyrillic") << QString::fromUtf8("&Резултат") << 0x0420 << QString::fromUtf8("р");
}

void TestPlatformBoxes::mnemonicAnswersAltAndLetter()
{
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(QString, text);

    QWidget window;
    auto* target = new QPushButton(caption, &window);
    auto* bystander = new QPushButton("Other", &window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(target);
    layout->addWidget(bystander);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bystander->setFocus();
    QSignalSpy clicked(target, &QPushButton::clicked);

    QTest::sendKeyEvent(QTest::Click, &window, Qt::Key(key), text, Qt::AltModifier);

    QTRY_COMPARE(clicked.count(), 1); // a mnemonic press animates the button first
}

// A plain QApplication: an error that got past ReportingErrors would end the test.
QTEST_MAIN(TestPlatformBoxes)
#include "test_platform_boxes.moc"
