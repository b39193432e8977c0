// The language window: its layout, and what OK and the close box do.
// The program's own application runs the test, and the working directory is
// the clip's folder, so the weekday window opens exactly as in the program:
// any clip error would show up as an extra box.

#include "platform/application/Application.h"
#include "tests/support/ProgramIcon.h"
#include "tests/support/ModalBoxWatcher.h"
#include "texts/Version.h"
#include "ui/forms/AboutBg.h"
#include "ui/forms/AboutEn.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"
#include "ui/forms/Lang.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Everything a press of OK can leave behind goes with the test that made it.
void DestroyWindows()
{
    // The weekday windows go before the language window, which they refer to as their main window.
    // Deleting a null pointer does nothing, so it does not matter which of them the test opened.
    delete Form1;
    delete Form3;
    delete Form2;
    // Form1 and Form3 are not reset here. The tests rely on them being null once their windows are
    // gone: the Bulgarian row of okOpensTheChosenLanguagesWindow expects no Form1 after the
    // English row before it.
    Form2 = nullptr;
}

} // namespace

class TestLanguageWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsInTheirPlaces_data();
    void controlsInTheirPlaces();
    void windowAtStart();
    void exactlyOneChoiceChecked_data();
    void exactlyOneChoiceChecked();
    void okOpensTheChosenLanguagesWindow_data();
    void okOpensTheChosenLanguagesWindow();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void closingItEndsTheEventLoopWithZero();
    void everyWindowForgottenAsTheWindowsGo_data();
    void everyWindowForgottenAsTheWindowsGo();
};

void TestLanguageWindow::initTestCase()
{
    QVERIFY(QDir::setCurrent(QFileInfo(QStringLiteral(ORVALEN_CLIP_PATH)).absolutePath()));
}

void TestLanguageWindow::init()
{
    // A new window for each data row, so the choice, the focus and the hidden state of one row do
    // not reach the next.
    Form2 = new TForm2();
}

void TestLanguageWindow::cleanup()
{
    DestroyWindows();
}

void TestLanguageWindow::controlsInTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    // The frame covers the whole window of 152 x 83, and the OK button lies on top of it at its
    // right-hand side: 112 + 33 = 145, which is 7 pixels short of the edge.
    QTest::newRow("frame") << "RadioGroup1" << QRect(0, 0, 152, 83) << "Choose Language" << 11 << false;
    QTest::newRow("English") << "RadioButton1" << QRect(8, 24, 97, 17) << "English" << 13 << false;
    QTest::newRow("Bulgarian") << "RadioButton2" << QRect(8, 48, 97, 17) << "Bulgarian" << 13 << false;
    QTest::newRow("OK") << "Button1" << QRect(112, 20, 33, 49) << "OK" << 13 << true;
}

// Places are in the window's coordinates.
void TestLanguageWindow::controlsInTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    // Found by object name at any depth, so this reaches the radio buttons inside the frame as
    // well as the controls directly on the window.
    auto* control = Form2->findChild<QWidget*>(name);
    QVERIFY(control);
    // The choices lie inside their frame, where screen readers look for
    // them, and exclude each other as its children; the rest is the window's.
    QCOMPARE(control->parentWidget(),
             qobject_cast<QRadioButton*>(control) ? static_cast<QWidget*>(Form2->RadioGroup1) : Form2);
    // A radio button's own geometry counts from the frame, so its corner is mapped to the window
    // before it is compared with the row.
    QCOMPARE(QRect(control->mapTo(Form2, QPoint(0, 0)), control->size()), geometry);
    QCOMPARE(control->font().pixelSize(), pixels);
    QCOMPARE(control->font().bold(), bold);
    QVERIFY(control->isVisible());
    // A group box has a title and is not a button, so it needs a branch of its own; the three
    // other controls share QAbstractButton::text().
    if (auto* group = qobject_cast<QGroupBox*>(control))
        QCOMPARE(group->title(), text);
    else
        QCOMPARE(qobject_cast<QAbstractButton*>(control)->text(), text);
}

void TestLanguageWindow::windowAtStart()
{
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->windowTitle(), QStringLiteral("°Travimex°"));
    QCOMPARE(Form2->pos(), QPoint(432, 329));
    // Sized to its controls and no larger; the frame fills it.
    QCOMPARE(Form2->size(), QSize(152, 83));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
    QCOMPARE(Form2->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(Form2->font().pixelSize(), 11);
    QVERIFY(CarriesProgramIcon(Form2));

    const Qt::WindowFlags flags = Form2->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QVERIFY(Form2->RadioButton1->isChecked());
    QVERIFY(!Form2->RadioButton2->isChecked());
    // Children are listed in the order they were added, so this also fixes English as the first
    // choice and shows that the frame holds no third one.
    QCOMPARE(Form2->RadioGroup1->findChildren<QAbstractButton*>(),
             (QList<QAbstractButton*>{Form2->RadioButton1, Form2->RadioButton2}));
    // A default button would be pressed by Enter from a radio button as well; the row "Enter on a
    // choice" expects nothing to open.
    QVERIFY(!Form2->Button1->isDefault());
    // Nothing else is created at start.
    QCOMPARE(Form1, nullptr);
    QCOMPARE(Form3, nullptr);
    // The language window is the single top-level widget, so a weekday or About window made too
    // early would be noticed even if no global pointed at it.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void TestLanguageWindow::exactlyOneChoiceChecked_data()
{
    QTest::addColumn<QString>("steps"); // 'e'/'b' click a choice, 'd'/'u' press Down/Up on the focused one
    QTest::addColumn<bool>("english");

    QTest::newRow("click Bulgarian") << "b" << false;
    QTest::newRow("click Bulgarian, then English") << "be" << true;
    // Clicking the checked choice again must leave it checked.
    QTest::newRow("click English again") << "ee" << true;
    QTest::newRow("Down from English") << "d" << false;
    QTest::newRow("Down, then Up") << "du" << true;
}

void TestLanguageWindow::exactlyOneChoiceChecked()
{
    QFETCH(QString, steps);
    QFETCH(bool, english);

    Form2->activateWindow();
    // The arrow keys below are sent to the application's focus widget, which is null until a
    // window is active, so the test waits for the activation.
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form2->RadioButton1->setFocus();
    for (QChar step : steps) {
        switch (step.unicode()) {
        case 'e': QTest::mouseClick(Form2->RadioButton1, Qt::LeftButton); break;
        case 'b': QTest::mouseClick(Form2->RadioButton2, Qt::LeftButton); break;
        // The focus widget is asked for again at each step, because an arrow key moves the focus
        // along with the check. In "du" the Up key therefore goes to the Bulgarian button.
        case 'd': QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); break;
        case 'u': QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); break;
        }
    }
    QCOMPARE(Form2->RadioButton1->isChecked(), english);
    QCOMPARE(Form2->RadioButton2->isChecked(), !english);
}

void TestLanguageWindow::okOpensTheChosenLanguagesWindow_data()
{
    QTest::addColumn<QString>("choice"); // radio buttons clicked before OK
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("greeting");

    // Title and greeting differ in more than the language: the title has a full stop after the
    // name, the greeting an exclamation mark and the maker at the end.
    const QString en = QStringLiteral("Orvalen. Ver. " ORVALEN_VERSION);
    const QString enGreeting = QStringLiteral("Orvalen! Ver. " ORVALEN_VERSION ", Travimex");
    const QString bg = QStringLiteral("Orvalen. Версия " ORVALEN_VERSION);
    const QString bgGreeting = QStringLiteral("Orvalen! Версия " ORVALEN_VERSION ", Travimex");
    // With no clicks the choice is the one checked at start, English.
    QTest::newRow("untouched") << "" << true << en << enGreeting;
    QTest::newRow("Bulgarian") << "b" << false << bg << bgGreeting;
    QTest::newRow("Bulgarian, then English") << "be" << true << en << enGreeting;
    QTest::newRow("English, then Bulgarian") << "eb" << false << bg << bgGreeting;
}

void TestLanguageWindow::okOpensTheChosenLanguagesWindow()
{
    QFETCH(QString, choice);
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QString, greeting);

    for (QChar c : choice)
        QTest::mouseClick(c == u'e' ? Form2->RadioButton1 : Form2->RadioButton2, Qt::LeftButton);

    ModalBoxWatcher boxes;
    // Both flags start at the value that fails the checks below, so the test also fails if the
    // callback never runs.
    bool languageWindowHiddenDuringGreeting = false;
    bool weekdayWindowShownDuringGreeting = true;
    // The state is recorded while the box is up, since by the time the click returns the weekday
    // window is already visible.
    boxes.setOnBox([&](const ModalBoxWatcher::Box& box) {
        languageWindowHiddenDuringGreeting = !Form2->isVisible();
        // A box without a parent would give false here and look right, so the parent is compared
        // with the window further down.
        weekdayWindowShownDuringGreeting = box.parent && box.parent->isVisible();
    });
    // Opening the weekday window, greeting included, happens inside this click, so the checks
    // after it see the finished state.
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);

    // One box only: the greeting. A clip that failed to open would add its
    // error box before it.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, greeting);
    // The greeting comes first; the weekday window shows once it is dismissed.
    QVERIFY(languageWindowHiddenDuringGreeting);
    QVERIFY(!weekdayWindowShownDuringGreeting);

    // Each language has its own global and class. The common base lets one set of checks serve
    // both.
    orvalen::WeekdayWindow* window = english ? static_cast<orvalen::WeekdayWindow*>(Form1)
                                             : static_cast<orvalen::WeekdayWindow*>(Form3);
    QVERIFY(window);
    // The window of the language that was not chosen must not be created at all.
    QVERIFY(english ? !Form3 : !Form1);
    QCOMPARE(boxes.last().parent.data(), window);
    QCOMPARE(window->language(), english ? orvalen::Language::English : orvalen::Language::Bulgarian);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(window->isVisible());
    // Shows that the clip was found and opened, which depends on the working directory set in
    // initTestCase().
    QVERIFY(window->hasAnimation());
    // The language window stays the main window, hidden for good.
    QCOMPARE(window->mainWindow(), Form2);
    QVERIFY(Form2->isHidden());
}

void TestLanguageWindow::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<bool>("onOk"); // or on the first choice
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<bool>("opens");

    // The last column tells whether the key should open the weekday window. Three plain presses on
    // OK do; the three rows after them must not.
    QTest::newRow("Enter on OK") << true << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << true;
    QTest::newRow("keypad Enter on OK") << true << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                        << false << true;
    QTest::newRow("Space on OK") << true << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false << true;
    // Held down, the key repeats into whatever window comes next.
    QTest::newRow("Enter held on OK") << true << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << false;
    // Enter counts as a press without modifiers or with the keypad one; Ctrl makes it something
    // else.
    QTest::newRow("Ctrl+Enter on OK") << true << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                      << false << false;
    QTest::newRow("Enter on a choice") << false << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << false;
}

void TestLanguageWindow::enterPressesTheFocusedButton()
{
    QFETCH(bool, onOk);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, repeated);
    QFETCH(bool, opens);

    Form2->activateWindow();
    // The cast gives both branches of the conditional one type, as the two button classes differ.
    QWidget* const focus = onOk ? static_cast<QWidget*>(Form2->Button1) : Form2->RadioButton1;
    focus->setFocus();
    ModalBoxWatcher boxes;
    if (repeated) {
        // QTest::keyClick cannot mark a press as a repeat, so the event is built by hand with its
        // auto-repeat argument set to true. sendEvent delivers it at once and does not take
        // ownership, so it can live on the stack.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(focus, &press);
    } else {
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
    // One flag settles all three results: opening brings one greeting, creates Form1 and hides the
    // language window, and a key that is ignored does none of these. Form1 is the one to look at
    // because the choice stays English.
    QCOMPARE(boxes.count(), opens ? 1 : 0);
    QCOMPARE(Form1 != nullptr, opens);
    QCOMPARE(Form2->isHidden(), opens);
}

void TestLanguageWindow::closingItEndsTheEventLoopWithZero()
{
    ModalBoxWatcher boxes;
    // Bounds the wait should the close not end the loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Ends the loop with 99, which the comparison with 0 below reports as a failure instead of
    // hanging the test run.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    // A zero timer fires once the loop is running. Closing the window before exec() would happen
    // with no loop to end, and the test would wait for the watchdog.
    QTimer::singleShot(0, Form2, [] { Form2->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!Form2->isVisible());
    // Closing the window is not a choice: no weekday window opens and no box appears.
    QCOMPARE(Form1, nullptr);
    QCOMPARE(Form3, nullptr);
    QCOMPARE(boxes.count(), 0);
}

void TestLanguageWindow::everyWindowForgottenAsTheWindowsGo_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("aboutWindows");
    // With no About window latestAbout stays null, so the comparison below then checks that the
    // global is null too.
    QTest::newRow("English, no About") << true << 0;
    QTest::newRow("English, two About windows") << true << 2;
    QTest::newRow("Bulgarian, one About window") << false << 1;
}

// At the program's end every window goes, and no global is left pointing at
// one that has gone, whichever windows the user opened.
void TestLanguageWindow::everyWindowForgottenAsTheWindowsGo()
{
    QFETCH(bool, english);
    QFETCH(int, aboutWindows);
    const orvalen::Language language = english ? orvalen::Language::English : orvalen::Language::Bulgarian;

    // Watches for the greeting that pressing OK brings up.
    ModalBoxWatcher boxes;
    QTest::mouseClick(english ? Form2->RadioButton1 : Form2->RadioButton2, Qt::LeftButton);
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(english ? Form1 != nullptr : Form3 != nullptr);
    QWidget* latestAbout = nullptr;
    for (int i = 0; i < aboutWindows; ++i)
        latestAbout = orvalen::OpenAboutWindow(language);
    // With two About windows open, the global holds the second. The first is known to no global
    // here, which makes the row with two the one that tests whether it is destroyed as well.
    QCOMPARE(english ? static_cast<QWidget*>(Form4) : static_cast<QWidget*>(Form5), latestAbout);

    // The program's own function, named in full to tell it from the helper at the top, which knows
    // nothing of the About windows. It leaves Form2 null, so cleanup() afterwards has nothing to
    // delete.
    orvalen::DestroyWindows();
    QCOMPARE(Form1, nullptr);
    QCOMPARE(Form2, nullptr);
    QCOMPARE(Form3, nullptr);
    QCOMPARE(Form4, nullptr);
    QCOMPARE(Form5, nullptr);
    // Null globals alone would not show that the windows are gone; an empty list does, also for
    // the older About window.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

int main(int argc, char** argv)
{
    // Made before the test object, since init() creates widgets and
    // closingItEndsTheEventLoopWithZero() runs this application's event loop.
    orvalen::platform::Application app(argc, argv);
    TestLanguageWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_language_window.moc"
