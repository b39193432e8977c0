// The weekday window in both editions, driven through its real controls.
// The program's own error-reporting application runs the test, so a
// conversion error thrown by a click reaches the same error box as in the
// program.

#include "ui/AboutWindow.h"
#include "platform/controls/AnimationControl.h"
#include "ui/AppForm.h"
#include "platform/application/Application.h"
#include "platform/application/ApplicationTitle.h"
#include "ui/BulAppForm.h"
#include "platform/controls/FieldEdit.h"
#include "tests/support/Editions.h"
#include "tests/support/ModalBoxWatcher.h"
#include "platform/controls/PieGauge.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <memory>

using orvalen::Language;
using orvalen::platform::FieldEdit;
using Editions::Fill;
using Editions::Open;
using Editions::Run;
using Editions::Window;

// Checks the weekday window from its greeting to its About windows by typing, clicking and pasting
// as a user would. Qt Test runs each slot; where a slot has a partner ending in _data, the partner
// builds a table first and the slot then runs once per row. Every test opens its own window with
// Open, most put text in with Fill or with the short steps of Run, and then they read the fields,
// the gauge and the message boxes. A watcher made before Open sees the opening boxes, one made
// after it counts only later boxes. A failed check leaves the slot at once.
class TestWeekdayWindow : public QObject {
    Q_OBJECT

private slots:
    void greetsThenShows_data();
    void greetsThenShows();
    void missingClipCostsOnlyTheAnimation();
    void gaugeFillsWithTyping_data();
    void gaugeFillsWithTyping();
    void typingLimits_data();
    void typingLimits();
    void dayClickEmptiesEverything_data();
    void dayClickEmptiesEverything();
    void dayPressDraggedOutEmptiesNothing();
    void computeShowsDayName_data();
    void computeShowsDayName();
    void textThatIsNoIntegerChangesNothing_data();
    void textThatIsNoIntegerChangesNothing();
    void mnemonicPressesCompute_data();
    void mnemonicPressesCompute();
    void altWithAnotherLetterTypesNothing();
    void enterAndEscapePressNothing();
    void tabOrder_data();
    void tabOrder();
    void resultFieldTakesLongPastes_data();
    void resultFieldTakesLongPastes();
    void cyrillicResultsShowInFull_data();
    void cyrillicResultsShowInFull();
    void aboutOpensANewWindowEachPress_data();
    void aboutOpensANewWindowEachPress();
    void makerLabelDrawsInTeal_data();
    void makerLabelDrawsInTeal();
};

// Only the greeting is streamed into each row although the table has two columns, so Row has to
// supply the language itself.
void TestWeekdayWindow::greetsThenShows_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("greeting");
    Editions::Row(Language::English) << "Orvalen! Ver. 1.0, Travimex";
    Editions::Row(Language::Bulgarian) << QString::fromUtf8("Orvalen! Версия 1.0, Travimex");
}

// The greeting comes first; the window shows once it has been dismissed.
void TestWeekdayWindow::greetsThenShows()
{
    QFETCH(Language, language);
    QFETCH(QString, greeting);

    // Starts as true, so the check further down fails if the box callback never runs. It is
    // declared before the watcher because the callback writes to it by reference.
    bool windowShownDuringBox = true;
    ModalBoxWatcher watcher;
    watcher.setOnBox([&](const ModalBoxWatcher::Box& box) {
        windowShownDuringBox = box.parent && box.parent->isVisible();
    });
    const Window w = Open(language);

    QCOMPARE(w.openingBoxes.size(), std::size_t(1));
    const ModalBoxWatcher::Box& box = w.openingBoxes.front();
    QCOMPARE(box.text, greeting);
    QCOMPARE(box.title, orvalen::platform::ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The greeting must belong to the window. This also catches a box without a parent, which the
    // callback above would record as "window not shown".
    QCOMPARE(box.parent.data(), w.window.get());
    QVERIFY(!windowShownDuringBox);

    QVERIFY(w.window->isVisible());
    // Keyboard focus settles only once the window is active, so the wait has to come before the
    // focus check.
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QCOMPARE(QApplication::focusWidget(), w.day);
    QVERIFY(w.animation->isPlaying());
    QVERIFY(w.animation->frameCount() >= 13);
}

// A clip path that does not exist adds one error box to the opening and takes away the animation.
// The window must still appear and still answer a date.
void TestWeekdayWindow::missingClipCostsOnlyTheAnimation()
{
    int boxesOverShownWindow = 0;
    ModalBoxWatcher watcher;
    watcher.setOnBox([&](const ModalBoxWatcher::Box& box) {
        // The condition adds 1 for a box whose parent is already on screen, so a total of 0 covers
        // the error box and the greeting alike.
        boxesOverShownWindow += box.parent && box.parent->isVisible();
    });
    const Window w = Open(Language::English, QStringLiteral("/nonexistent/cool.avi"));

    QCOMPARE(w.openingBoxes.size(), std::size_t(2));
    QCOMPARE(w.openingBoxes[0].text, QStringLiteral("Cannot open AVI."));
    QCOMPARE(w.openingBoxes[0].icon, QMessageBox::Critical);
    QCOMPARE(w.openingBoxes[1].text, QStringLiteral("Orvalen! Ver. 1.0, Travimex"));
    // The clip's error, then the greeting, then the window.
    QCOMPARE(boxesOverShownWindow, 0);
    QVERIFY(w.window->isVisible());
    QVERIFY(!w.window->hasAnimation());

    Fill(w, "15", "3", "1985");
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(w.result->text(), QStringLiteral("Friday"));
}

// Steps and gauge readings are matched by index, so both lists in a row need the same length. The
// letter of a step picks the field; a colon types the rest key by key, with \b as Backspace, and
// an equals sign sets the text as the program would.
void TestWeekdayWindow::gaugeFillsWithTyping_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("gauge"); // after each keystroke or program change

    const auto en = Language::English;
    const auto bg = Language::Bulgarian;
    const QStringList example{"d:1", "d:5", "m:3", "y:1", "y:9", "y:9", "y:0"};
    QTest::newRow("15 3 1990 en") << en << example << QList<int>{10, 20, 30, 40, 50, 60, 70};
    QTest::newRow("15 3 1990 bg") << bg << example << QList<int>{10, 20, 30, 40, 50, 60, 70};
    // A day change adds 10 only while the gauge is at 20 or less. Here 1, 2 and the first
    // Backspace give 10, 20 and 30; the second Backspace and the 3 still change the text but leave
    // 30.
    QTest::newRow("day alone stops at 30")
        << en << QStringList{"d:1", "d:2", "d:\b", "d:\b", "d:3"} << QList<int>{10, 20, 30, 30, 30};
    // The month still adds at 40 but not at 50. The year, in the next row, still adds at 60 but
    // not at 70.
    QTest::newRow("month alone stops at 50")
        << en << QStringList{"m:1", "m:\b", "m:1", "m:\b", "m:1", "m:\b"} << QList<int>{10, 20, 30, 40, 50, 50};
    QTest::newRow("year alone stops at 70")
        << bg << QStringList{"y:1", "y:2", "y:3", "y:4", "y:\b", "y:\b", "y:\b", "y:\b"}
        << QList<int>{10, 20, 30, 40, 50, 60, 70, 70};
    QTest::newRow("day adds nothing above 20")
        << en << QStringList{"y:1", "y:2", "y:3", "d:1"} << QList<int>{10, 20, 30, 30};
    QTest::newRow("month adds nothing above 40")
        << en << QStringList{"y:1", "y:2", "y:3", "y:4", "y:5", "m:1"} << QList<int>{10, 20, 30, 40, 50, 50};
    // Setting 12 over 12 is no change, so the gauge stays at 10. A new text adds a single 10
    // however long it is: 1985 takes the gauge from 20 to 30, where typing it would count four
    // times.
    QTest::newRow("program text counts, same text does not")
        << en << QStringList{"d=12", "d=12", "m=3", "y=1985", "y=1985"} << QList<int>{10, 10, 20, 30, 30};
    QTest::newRow("result field adds nothing")
        << en << QStringList{"r:Friday", "d:1"} << QList<int>{0, 10};
}

// The gauge is read after every step and not just at the end, because a wrong step in the middle
// could be hidden once the gauge has reached its stop.
void TestWeekdayWindow::gaugeFillsWithTyping()
{
    QFETCH(Language, language);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, gauge);

    const Window w = Open(language);
    QCOMPARE(w.gauge->progress(), 0);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        Run(w, steps[i]);
        QVERIFY2(w.gauge->progress() == gauge[i],
                 qPrintable(QStringLiteral("after %1: %2").arg(steps[i]).arg(w.gauge->progress())));
    }
}

// The limits apply to what is typed: a full field refuses further characters, while text that is
// already longer than a new limit stays as it is.
void TestWeekdayWindow::typingLimits_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("texts"); // day, month, year, result afterwards

    const auto en = Language::English;
    const auto bg = Language::Bulgarian;
    QTest::newRow("day and month take two")
        << bg << QStringList{"d:123", "m:456"} << QStringList{"12", "45", "", ""};
    QTest::newRow("en year takes five before the day changes")
        << en << QStringList{"y:123456"} << QStringList{"", "", "12345", ""};
    QTest::newRow("en year takes four once the day changed")
        << en << QStringList{"d:1", "y:12345"} << QStringList{"1", "", "1234", ""};
    // The day change lowers the year's limit from five to four while five digits are already in
    // the field. They stay, and the 6 is refused.
    QTest::newRow("en day change keeps a five-digit year")
        << en << QStringList{"y:12345", "d:1", "y:6"} << QStringList{"1", "", "12345", ""};
    QTest::newRow("bg year takes four") << bg << QStringList{"y:12345"} << QStringList{"", "", "1234", ""};
    // A leading minus raises the limit from four to five, so four digits still fit behind it and
    // only the final 5 is refused.
    QTest::newRow("bg minus first makes room")
        << bg << QStringList{"y:-12345"} << QStringList{"", "", "-1234", ""};
    QTest::newRow("bg minus set by the program makes room too")
        << bg << QStringList{"y=-", "y:12345"} << QStringList{"", "", "-1234", ""};
    // The minus is the second character here and counts like a digit, so the field is full at the
    // four characters 1-23.
    QTest::newRow("bg minus elsewhere makes no room")
        << bg << QStringList{"y:1-2345"} << QStringList{"", "", "1-23", ""};
    // The text -1234 fills the raised limit of five, then the day change brings the limit back to
    // four and the 5 is refused. Backspace leaves -123, which is four characters, so the 4 is
    // refused as well: a minus that merely stays in front does not raise the limit again.
    QTest::newRow("bg day change lowers again without cutting")
        << bg << QStringList{"y:-1234", "d:1", "y:5", "y:\b", "y:4"} << QStringList{"1", "", "-123", ""};
    QTest::newRow("program text is never cut")
        << en << QStringList{"d=123", "y=1234567", "m=999"} << QStringList{"123", "999", "1234567", ""};
    QTest::newRow("result field has no limit")
        << bg << QStringList{"r:abcdefghijklmnopqrstuvwxyz"}
        << QStringList{"", "", "", "abcdefghijklmnopqrstuvwxyz"};
}

void TestWeekdayWindow::typingLimits()
{
    QFETCH(Language, language);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);

    const Window w = Open(language);
    for (const QString& step : steps)
        Run(w, step);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text(), w.result->text()}), texts);
}

void TestWeekdayWindow::dayClickEmptiesEverything_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("yearTypedAfter"); // shows the year's limit after the click

    // The click turns 15 into an empty text. That is a change of the day, so the English year
    // limit drops from five to four and 12345 ends as 1234.
    QTest::newRow("en after a result") << Language::English << "15" << "1234";
    QTest::newRow("bg after a result") << Language::Bulgarian << "15" << "1234";
    // Emptying an empty day field changes nothing, so English keeps five.
    QTest::newRow("en, day already empty") << Language::English << "" << "12345";
}

// A click on the day field clears all four fields and the gauge. The year is typed into afterwards
// because its limit cannot be read from any emptied field.
void TestWeekdayWindow::dayClickEmptiesEverything()
{
    QFETCH(Language, language);
    QFETCH(QString, day);
    QFETCH(QString, yearTypedAfter);

    const Window w = Open(language);
    Fill(w, day, "3", "1985");
    w.result->setText(QStringLiteral("Friday"));
    // Compute is pressed only when there is a day, so those rows start the click from a full
    // gauge. The row without a day starts from whatever filling the other fields left.
    if (!day.isEmpty()) {
        QTest::mouseClick(w.compute, Qt::LeftButton);
        QCOMPARE(w.gauge->progress(), 100);
    }

    QTest::mouseClick(w.day, Qt::LeftButton);
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text(), w.result->text()}),
             (QStringList{"", "", "", ""}));
    // Emptying a field is itself a text change, and text changes can add to the gauge. It must
    // still read 0 once the click is done.
    QCOMPARE(w.gauge->progress(), 0);

    QTest::keyClicks(w.year, QStringLiteral("12345"));
    QCOMPARE(w.year->text(), yearTypedAfter);
}

// A press that is dragged out of the day field and released elsewhere (to
// select its text, say) is no click.
void TestWeekdayWindow::dayPressDraggedOutEmptiesNothing()
{
    const Window w = Open(Language::English);
    Fill(w, "15", "3", "1985");
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(w.result->text(), QStringLiteral("Friday"));

    const QPoint inDay = w.day->rect().center();
    // Mouse positions are relative to the widget that receives the event. The centre of the result
    // field is therefore mapped up to the window and down again into the day field's coordinates,
    // where it lies outside the field's own rectangle.
    const QPoint onResult = w.day->mapFrom(w.window.get(), w.result->mapTo(w.window.get(), w.result->rect().center()));
    // All three events go to the day field, since Qt keeps sending mouse events to the widget that
    // was pressed until the button is released.
    QTest::mousePress(w.day, Qt::LeftButton, {}, inDay);
    QTest::mouseMove(w.day, onResult);
    QTest::mouseRelease(w.day, Qt::LeftButton, {}, onResult);
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text(), w.result->text()}),
             (QStringList{"15", "3", "1985", "Friday"}));
    QCOMPARE(w.gauge->progress(), 100);

    // A click after it still empties everything.
    QTest::mouseClick(w.day, Qt::LeftButton, {}, inDay);
    QCOMPARE(w.result->text(), QString());
    QCOMPARE(w.gauge->progress(), 0);
}

void TestWeekdayWindow::computeShowsDayName_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("result");

    const auto en = Language::English;
    const auto bg = Language::Bulgarian;
    QTest::newRow("15.3.1985 en") << en << "15" << "3" << "1985" << "Friday";
    QTest::newRow("15.3.1985 bg") << bg << "15" << "3" << "1985" << QString::fromUtf8("Петък");
    // There is no year 0, so 31 December of year -1 is the day before 1 January of year 1: one day
    // back from Monday is Sunday.
    QTest::newRow("31.12.-1 counts backwards") << en << "31" << "12" << "-1" << "Sunday";
    QTest::newRow("1.1.1 en") << en << "1" << "1" << "1" << "Monday";
    QTest::newRow("1.1.1 bg") << bg << "1" << "1" << "1" << QString::fromUtf8("Понеделник");
    QTest::newRow("year 0 en") << en << "1" << "1" << "0" << "Wrong date";
    QTest::newRow("year 0 bg") << bg << "1" << "1" << "0" << QString::fromUtf8("Грешна дата");
    // 1900 divides by 100 but not by 400, so it is no leap year and February ends on the 28th.
    QTest::newRow("29.2.1900") << en << "29" << "2" << "1900" << "Wrong date";
    QTest::newRow("month 13") << bg << "1" << "13" << "2000" << QString::fromUtf8("Грешна дата");
    // The dollar sign marks hexadecimal: 7 * 256 + 12 * 16 + 1 = 1985. With the leading space and
    // the plus sign accepted too, this is the same Friday as in the first row.
    QTest::newRow("spaces, sign and hex") << en << " 15" << "+3" << "$7C1" << "Friday";
}

// A wrong date is an ordinary answer: its text goes into the result field, the gauge fills to 100
// and no box opens.
void TestWeekdayWindow::computeShowsDayName()
{
    QFETCH(Language, language);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, result);

    const Window w = Open(language);
    ModalBoxWatcher boxes;
    Fill(w, day, month, year);
    // The second press starts with an answer already shown and a full gauge, and must end in the
    // same state as the first.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(w.compute, Qt::LeftButton);
        QCOMPARE(w.result->text(), result);
        QCOMPARE(w.gauge->progress(), 100);
    }
    QCOMPARE(boxes.count(), 0);
    // The inputs keep their exact text and are not rewritten as plain numbers. The three
    // characters of " 15" also exceed what can be typed into the day field, so Fill has to work
    // past the typing limit.
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text()}), (QStringList{day, month, year}));
}

void TestWeekdayWindow::textThatIsNoIntegerChangesNothing_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");

    QTest::newRow("day 1a") << "d=1a" << "'1a' is not a valid integer value.";
    QTest::newRow("month of spaces") << "m=   " << "'   ' is not a valid integer value.";
    QTest::newRow("year sign only") << "y=-" << "'-' is not a valid integer value.";
    // This is one more than 2147483647, the largest signed 32-bit integer, so it is refused
    // although it is all digits.
    QTest::newRow("year past 32 bits") << "y=2147483648" << "'2147483648' is not a valid integer value.";
    // Quoted exactly as typed, markup included.
    QTest::newRow("day with a tag") << "d=<b>x" << "'<b>x' is not a valid integer value.";
    QTest::newRow("month with an entity") << "m=&lt;" << "'&lt;' is not a valid integer value.";
}

// A failed conversion ends the click before anything is written: one error box appears, and the
// result and gauge keep their values.
void TestWeekdayWindow::textThatIsNoIntegerChangesNothing()
{
    QFETCH(QString, step);
    QFETCH(QString, message);

    const Window w = Open(Language::Bulgarian);
    Fill(w, "15", "3", "1985");
    Run(w, step);
    w.result->setText(QStringLiteral("kept"));
    const int gauge = w.gauge->progress();
    // A finished computation leaves 100, so the gauge must be lower here or the comparison after
    // the click could not tell a stopped run from a finished one. Filling three fields gives 30,
    // and a bad month or year then makes it 40.
    QVERIFY(gauge < 100);

    ModalBoxWatcher boxes;
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().title, orvalen::platform::ApplicationTitle());
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(w.result->text(), QStringLiteral("kept"));
    QCOMPARE(w.gauge->progress(), gauge);

    // The window carries on.
    Fill(w, "15", "3", "1985");
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(w.result->text(), QString::fromUtf8("Петък"));
}

void TestWeekdayWindow::mnemonicPressesCompute_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("Alt+R") << Language::English << int(Qt::Key_R) << "r" << "Friday";
    // Alt with the Cyrillic letter Er, as a Bulgarian keyboard layout sends it.
    QTest::newRow("Alt+Р") << Language::Bulgarian << 0x0420 << QString(QChar(0x0440)) << QString::fromUtf8("Петък");
}

void TestWeekdayWindow::mnemonicPressesCompute()
{
    QFETCH(Language, language);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, result);

    const Window w = Open(language);
    // Qt matches mnemonics only in the active window. The key is then sent to the year field, so
    // the button must be found through its mnemonic and not through focus.
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Fill(w, "15", "3", "1985");
    QTest::sendKeyEvent(QTest::Click, w.year, Qt::Key(key), text, Qt::AltModifier);
    // Answered by the key press itself, before the event loop turns again.
    QCOMPARE(w.result->text(), result);
    QCOMPARE(w.gauge->progress(), 100);
}

// In the Bulgarian window with a Latin keyboard layout Alt+R is no
// mnemonic (that is Alt+Р); it must not type an "r" either, or the next
// press of the compute button fails on the field it went into.
void TestWeekdayWindow::altWithAnotherLetterTypesNothing()
{
    const Window w = Open(Language::Bulgarian);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Fill(w, "15", "3", "1985");
    ModalBoxWatcher boxes;

    for (FieldEdit* field : {w.day, w.month, w.year, w.result}) {
        // Focus is set by a call and not by a click, because a click on the day field would empty
        // all the fields.
        field->setFocus();
        const QString before = field->text();
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);
        QCOMPARE(field->text(), before);
    }
    // An answer here would mean that one of the Alt presses had set off the compute button.
    QCOMPARE(w.result->text(), QString());

    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(w.result->text(), QString::fromUtf8("Петък"));
}

// Each field and button gets the focus in turn, since Qt dialogs can turn Enter into a press of a
// button and Escape into closing the window.
void TestWeekdayWindow::enterAndEscapePressNothing()
{
    const Window w = Open(Language::English);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Fill(w, "15", "3", "1985");
    const int gauge = w.gauge->progress();
    ModalBoxWatcher boxes;

    // The element type is spelled out because fields and buttons are different classes, and a bare
    // list in braces could not settle on one type.
    for (QWidget* focused : std::initializer_list<QWidget*>{w.day, w.month, w.year, w.result, w.compute,
                                                           w.exit, w.about}) {
        focused->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(focused, key);
    }
    QTest::qWait(0); // nothing that was set off may still be on its way
    QCOMPARE(w.result->text(), QString());
    // A press of compute would have left 100 here, and a click on the day field 0.
    QCOMPARE(w.gauge->progress(), gauge);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(w.window->isVisible());
}

// AddRows sets up the whole table, including the language column that the test fetches.
void TestWeekdayWindow::tabOrder_data()
{
    Editions::AddRows();
}

void TestWeekdayWindow::tabOrder()
{
    QFETCH(Language, language);

    const Window w = Open(language);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // The day field stands at both ends, so the last Tab proves that the order wraps around.
    const QList<QWidget*> order{w.day, w.month, w.year, w.compute, w.result, w.exit, w.about, w.day};
    QCOMPARE(QApplication::focusWidget(), order.front());
    for (qsizetype i = 1; i < order.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each stop depends on the one
        // before. A wrong stop is reported by its index, 3 being the compute button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == order[i], qPrintable(QStringLiteral("stop %1").arg(i)));
    }
}

void TestWeekdayWindow::resultFieldTakesLongPastes_data()
{
    Editions::AddRows();
}

// The result field has no length limit: a paste far beyond QLineEdit's
// default of 32,767 characters stays whole, and so does program text.
void TestWeekdayWindow::resultFieldTakesLongPastes()
{
    QFETCH(Language, language);

    const Window w = Open(language);
    QString pasted(200000, u'x');
    // A last letter unlike the others lets the comparison of the contents pin down the end of the
    // text too.
    pasted.back() = u'y';
    QApplication::clipboard()->setText(pasted);
    w.result->setFocus();
    QTest::keyClick(w.result, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.result->text().size(), pasted.size());
    QVERIFY(w.result->text() == pasted);

    w.result->setText(pasted + pasted);
    QCOMPARE(w.result->text().size(), 2 * pasted.size());

    // The date fields keep their typing limits.
    QApplication::clipboard()->setText(QStringLiteral("123"));
    w.day->setFocus();
    QTest::keyClick(w.day, Qt::Key_V, Qt::ControlModifier);
    // A paste is cut at the limit of two just as typed keys are.
    QCOMPARE(w.day->text(), QStringLiteral("12"));
}

void TestWeekdayWindow::cyrillicResultsShowInFull_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("result");
    QTest::newRow("longest day name") << "1" << QString::fromUtf8("Понеделник");
    QTest::newRow("invalid date") << "0" << QString::fromUtf8("Грешна дата");
}

void TestWeekdayWindow::cyrillicResultsShowInFull()
{
    QFETCH(QString, year);
    QFETCH(QString, result);

    const Window w = Open(Language::Bulgarian);
    Fill(w, "1", "1", year);
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(w.result->text(), result);

    // The field's own font must hold every letter, and the whole text must
    // fit inside the frame and the edit's inner margins.
    const QFontMetrics metrics(w.result->font());
    // The width check alone could pass with letters borrowed from a substitute font, so each one
    // is looked up in the field's font first.
    for (QChar letter : result)
        QVERIFY2(metrics.inFontUcs4(letter.unicode()), qPrintable(QString(letter)));
    const int frame = w.result->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w.result);
    const int innerMargin = 2;
    // Frame and margin count once on each side: a frame of 2 pixels takes 2 * (2 + 2) = 8 from the
    // field's width.
    QVERIFY2(metrics.horizontalAdvance(result) <= w.result->width() - 2 * (frame + innerMargin),
             qPrintable(QString::number(metrics.horizontalAdvance(result))));
}

void TestWeekdayWindow::makerLabelDrawsInTeal_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("labelName");
    Editions::Row(Language::English) << "Label4";
    Editions::Row(Language::Bulgarian) << "Label8";
}

// The window's background role is the button face, and a label left to
// inherit it draws its text in the button-text colour: black, not teal.
void TestWeekdayWindow::makerLabelDrawsInTeal()
{
    QFETCH(Language, language);
    QFETCH(QString, labelName);

    const Window w = Open(language);
    auto* label = w.window->findChild<QLabel*>(labelName);
    QVERIFY(label);
    // Grabbing paints the label into an image, so the test judges the colour really drawn and not
    // the one set in a palette.
    const QImage image = label->grab().toImage();
    int teal = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Teal such as (0, 128, 128) passes, and black falls to the dark branch. An edge pixel
            // blended with a light background, say (120, 184, 184), is too red for either and is
            // not counted.
            if (c.red() < 40 && c.green() > 100 && c.blue() > 100 && qAbs(c.green() - c.blue()) < 20)
                ++teal;
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++dark;
        }
    }
    // The lower bound also rules out a blank label, which would have no dark pixels either.
    QVERIFY2(teal > 100, qPrintable(QStringLiteral("teal pixels: %1").arg(teal)));
    QCOMPARE(dark, 0);
}

void TestWeekdayWindow::aboutOpensANewWindowEachPress_data()
{
    Editions::AddRows();
}

void TestWeekdayWindow::aboutOpensANewWindowEachPress()
{
    QFETCH(Language, language);

    const Window w = Open(language);
    const auto openAbouts = [] {
        QList<orvalen::AboutWindow*> abouts;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<orvalen::AboutWindow*>(window); about && about->isVisible())
                abouts << about;
        return abouts;
    };
    // Windows still open from an earlier row that stopped at a failed check are noted here and
    // taken out again below, so only this row's presses are counted.
    const QList<orvalen::AboutWindow*> before = openAbouts();
    QTest::mouseClick(w.about, Qt::LeftButton);
    QTest::mouseClick(w.about, Qt::LeftButton);
    QList<orvalen::AboutWindow*> added = openAbouts();
    for (orvalen::AboutWindow* about : before)
        added.removeOne(about);

    // Two presses must give two windows, so an open one is not reused and does not block the
    // second click.
    QCOMPARE(added.size(), 2);
    for (orvalen::AboutWindow* about : added)
        QCOMPARE(about->language(), language);
    qDeleteAll(added); // the program leaves this to its end; a test cleans up itself
    QVERIFY(w.window->isVisible());
}

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget is made. Being declared first, it is also
    // destroyed last, after the test object.
    orvalen::platform::Application app(argc, argv);
    TestWeekdayWindow test;
    // The number of failed tests becomes the exit code, so 0 means that none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_weekday_window.moc"
