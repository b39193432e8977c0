// The weekday window's fields in both languages, typed into, set by the
// program, pasted into and clicked: how far the gauge fills, how much each
// field takes, and the day field's click that empties them all.

#include "platform/application/Application.h"
#include "tests/support/Languages.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using orvalen::Language;
using languages::Fill;
using languages::Open;
using languages::Run;
using languages::Window;

// Drives the date fields step by step and checks the gauge, the length limits and the click that
// clears the window. A step names a field by its letter: after a colon its text is typed key by
// key, with \b as Backspace, and after an equals sign it is set by the program in one go. The
// order of steps matters, because the gauge depends on the changes made so far and the year's
// limit on earlier changes of the day or of the year itself. Each row therefore starts on a newly
// opened window.
class TestWeekdayWindowTyping : public QObject {
    Q_OBJECT

private slots:
    void gaugeFillsWithTyping_data();
    void gaugeFillsWithTyping();
    void typingLimits_data();
    void typingLimits();
    void dayClickEmptiesEverything_data();
    void dayClickEmptiesEverything();
    void dayPressDraggedOutEmptiesNothing();
    void resultFieldTakesLongPastes_data();
    void resultFieldTakesLongPastes();
};

void TestWeekdayWindowTyping::gaugeFillsWithTyping_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("steps");
    // Needs one entry for each step, as the test reads both lists with the same index.
    QTest::addColumn<QList<int>>("gauge"); // after each keystroke or program change

    const auto en = Language::English;
    const auto bg = Language::Bulgarian;
    // Seven keystrokes, each worth 10, spread over the three fields end exactly at the year's
    // ceiling of 70.
    const QStringList example{"d:1", "d:5", "m:3", "y:1", "y:9", "y:9", "y:0"};
    QTest::newRow("15 3 1990 en") << en << example << QList<int>{10, 20, 30, 40, 50, 60, 70};
    QTest::newRow("15 3 1990 bg") << bg << example << QList<int>{10, 20, 30, 40, 50, 60, 70};
    // A change adds 10 whether it puts text in or takes it out, but the day adds only while the
    // gauge is at 20 or less: 10, 20, 30, then no more.
    QTest::newRow("day alone stops at 30")
        << en << QStringList{"d:1", "d:2", "d:\b", "d:\b", "d:3"} << QList<int>{10, 20, 30, 30, 30};
    // The month adds while the gauge is at 40 or less, so its sixth change leaves it at 50.
    QTest::newRow("month alone stops at 50")
        << en << QStringList{"m:1", "m:\b", "m:1", "m:\b", "m:1", "m:\b"} << QList<int>{10, 20, 30, 40, 50, 50};
    // The year adds while the gauge is at 60 or less; the seventh change reaches 70 and the eighth
    // adds nothing.
    QTest::newRow("year alone stops at 70")
        << bg << QStringList{"y:1", "y:2", "y:3", "y:4", "y:\b", "y:\b", "y:\b", "y:\b"}
        << QList<int>{10, 20, 30, 40, 50, 60, 70, 70};
    // The ceilings apply to the shared gauge, not to each field's own share: three year digits
    // make 30, and the first day digit then comes too late.
    QTest::newRow("day adds nothing above 20")
        << en << QStringList{"y:1", "y:2", "y:3", "d:1"} << QList<int>{10, 20, 30, 30};
    QTest::newRow("month adds nothing above 40")
        << en << QStringList{"y:1", "y:2", "y:3", "y:4", "y:5", "m:1"} << QList<int>{10, 20, 30, 40, 50, 50};
    // Text set in one go is one change however long it is, so "1985" adds 10 and not 40. Setting
    // the text that is already there is no change.
    QTest::newRow("program text counts, same text does not")
        << en << QStringList{"d=12", "d=12", "m=3", "y=1985", "y=1985"} << QList<int>{10, 10, 20, 30, 30};
    QTest::newRow("result field adds nothing")
        << en << QStringList{"r:Friday", "d:1"} << QList<int>{0, 10};
}

void TestWeekdayWindowTyping::gaugeFillsWithTyping()
{
    QFETCH(Language, language);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, gauge);

    const Window w = Open(language);
    QCOMPARE(w.gauge->progress(), 0);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // One step at a time, so that a wrong value is reported with the step that caused it.
        Run(w, steps[i]);
        QVERIFY2(w.gauge->progress() == gauge[i],
                 qPrintable(QStringLiteral("after %1: %2").arg(steps[i]).arg(w.gauge->progress())));
    }
}

void TestWeekdayWindowTyping::typingLimits_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("texts"); // day, month, year, result afterwards

    const auto en = Language::English;
    const auto bg = Language::Bulgarian;
    QTest::newRow("day and month take two")
        << bg << QStringList{"d:123", "m:456"} << QStringList{"12", "45", "", ""};
    // The English year starts with room for five characters; the sixth is dropped.
    QTest::newRow("en year takes five before the day changes")
        << en << QStringList{"y:123456"} << QStringList{"", "", "12345", ""};
    // Any change of the day lowers the year's limit to four.
    QTest::newRow("en year takes four once the day changed")
        << en << QStringList{"d:1", "y:12345"} << QStringList{"1", "", "1234", ""};
    // The lower limit binds only further typing: the five digits stay, and the 6 is refused.
    QTest::newRow("en day change keeps a five-digit year")
        << en << QStringList{"y:12345", "d:1", "y:6"} << QStringList{"1", "", "12345", ""};
    QTest::newRow("bg year takes four") << bg << QStringList{"y:12345"} << QStringList{"", "", "1234", ""};
    // A minus as the first character raises the limit to five, which leaves room for four digits
    // after it.
    QTest::newRow("bg minus first makes room")
        << bg << QStringList{"y:-12345"} << QStringList{"", "", "-1234", ""};
    QTest::newRow("bg minus set by the program makes room too")
        << bg << QStringList{"y=-", "y:12345"} << QStringList{"", "", "-1234", ""};
    // Here the minus is an ordinary character and uses up one of the four places.
    QTest::newRow("bg minus elsewhere makes no room")
        << bg << QStringList{"y:1-2345"} << QStringList{"", "", "1-23", ""};
    // The day's change sets the limit back to four, so "-1234" stays but the 5 is refused.
    // Backspace leaves "-123", which is four characters, so the 4 is refused too: the minus still
    // in front does not raise the limit again.
    QTest::newRow("bg day change lowers again without cutting")
        << bg << QStringList{"y:-1234", "d:1", "y:5", "y:\b", "y:4"} << QStringList{"1", "", "-123", ""};
    // A QLineEdit maximum length would also cut text set by the program, so this row tells a limit
    // on typing from a limit on the text.
    QTest::newRow("program text is never cut")
        << en << QStringList{"d=123", "y=1234567", "m=999"} << QStringList{"123", "999", "1234567", ""};
    QTest::newRow("result field has no limit")
        << bg << QStringList{"r:abcdefghijklmnopqrstuvwxyz"}
        << QStringList{"", "", "", "abcdefghijklmnopqrstuvwxyz"};
}

void TestWeekdayWindowTyping::typingLimits()
{
    QFETCH(Language, language);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);

    const Window w = Open(language);
    for (const QString& step : steps)
        Run(w, step);
    // All four fields are compared, so a step that spills into another field fails as well.
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text(), w.result->text()}), texts);
}

void TestWeekdayWindowTyping::dayClickEmptiesEverything_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("yearTypedAfter"); // shows the year's limit after the click

    // Emptying "15" is a change of the day, so the English year drops from five places to four.
    QTest::newRow("en after a result") << Language::English << "15" << "1234";
    QTest::newRow("bg after a result") << Language::Bulgarian << "15" << "1234";
    // Emptying an empty day field changes nothing, so English keeps five.
    QTest::newRow("en, day already empty") << Language::English << "" << "12345";
}

void TestWeekdayWindowTyping::dayClickEmptiesEverything()
{
    QFETCH(Language, language);
    QFETCH(QString, day);
    QFETCH(QString, yearTypedAfter);

    const Window w = Open(language);
    Fill(w, day, "3", "1985");
    // Set by hand because the row with an empty day does not compute, yet still needs a result to
    // be cleared.
    w.result->setText(QStringLiteral("Friday"));
    // Computing with an empty field stops the program with status 1, as the exit test shows, and
    // would take this test with it.
    if (!day.isEmpty()) {
        QTest::mouseClick(w.compute, Qt::LeftButton);
        QCOMPARE(w.gauge->progress(), 100);
    }

    QTest::mouseClick(w.day, Qt::LeftButton);
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text(), w.result->text()}),
             (QStringList{"", "", "", ""}));
    // Clearing a filled field is itself a change that can add 10, so a reset made before the
    // clearing could leave the gauge above 0.
    QCOMPARE(w.gauge->progress(), 0);

    // Five digits are offered, and the number that stays shows which limit is in force.
    QTest::keyClicks(w.year, QStringLiteral("12345"));
    QCOMPARE(w.year->text(), yearTypedAfter);
}

// A press that is dragged out of the day field and released elsewhere (to
// select its text, say) is no click.
void TestWeekdayWindowTyping::dayPressDraggedOutEmptiesNothing()
{
    const Window w = Open(Language::English);
    Fill(w, "15", "3", "1985");
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(w.result->text(), QStringLiteral("Friday"));

    // Mouse positions are given in the day field's own coordinates, even when the pointer is
    // outside it.
    const QPoint inDay = w.day->rect().center();
    // Goes by way of the window, the common ancestor: from the result field out to the window,
    // then into the day field.
    const QPoint onResult = w.day->mapFrom(w.window.get(), w.result->mapTo(w.window.get(), w.result->rect().center()));
    QTest::mousePress(w.day, Qt::LeftButton, {}, inDay);
    QTest::mouseMove(w.day, onResult);
    // Sent to the day field and not to the result field, because the widget that was pressed keeps
    // receiving the mouse until the release.
    QTest::mouseRelease(w.day, Qt::LeftButton, {}, onResult);
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text(), w.result->text()}),
             (QStringList{"15", "3", "1985", "Friday"}));
    QCOMPARE(w.gauge->progress(), 100);

    // A click after it still empties everything.
    QTest::mouseClick(w.day, Qt::LeftButton, {}, inDay);
    QCOMPARE(w.result->text(), QString());
    QCOMPARE(w.gauge->progress(), 0);
}

void TestWeekdayWindowTyping::resultFieldTakesLongPastes_data()
{
    languages::AddRows();
}

// The result field has no length limit: a paste far beyond QLineEdit's
// default of 32,767 characters stays whole, and so does program text.
void TestWeekdayWindowTyping::resultFieldTakesLongPastes()
{
    QFETCH(Language, language);

    const Window w = Open(language);
    QString pasted(200000, u'x');
    // A different last character shows that the end of the text arrived.
    pasted.back() = u'y';
    // Replaces whatever the system clipboard held; the test does not put it back.
    QApplication::clipboard()->setText(pasted);
    w.result->setFocus();
    QTest::keyClick(w.result, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.result->text().size(), pasted.size());
    QVERIFY(w.result->text() == pasted);

    // Twice the length, 400,000 characters, this time set by the program.
    w.result->setText(pasted + pasted);
    QCOMPARE(w.result->text().size(), 2 * pasted.size());

    // The date fields keep their typing limits.
    QApplication::clipboard()->setText(QStringLiteral("123"));
    w.day->setFocus();
    QTest::keyClick(w.day, Qt::Key_V, Qt::ControlModifier);
    // A paste is cut like typing: of "123" the first two characters stay, whereas the program
    // could set all three.
    QCOMPARE(w.day->text(), QStringLiteral("12"));
}

int main(int argc, char** argv)
{
    // The clipboard and the widgets both depend on this object, so it comes first.
    orvalen::platform::Application app(argc, argv);
    TestWeekdayWindowTyping test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_weekday_window_typing.moc"
