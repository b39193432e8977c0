// The weekday window's answers in both languages: the day's name for a date,
// the error box for a field that holds no integer, and the longest Cyrillic
// answers shown in full. The program's own error-reporting application runs
// the test, so a conversion error thrown by a click reaches the same error
// box as in the program.

#include "platform/application/Application.h"
#include "platform/application/ApplicationTitle.h"
#include "tests/support/Languages.h"
#include "tests/support/ModalBoxWatcher.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTest>

using orvalen::Language;
using languages::Fill;
using languages::Open;
using languages::Run;
using languages::Window;

// Clicks the compute button of a real weekday window and checks what the result field, the gauge
// and the error box then show. A test method runs once for each row that its _data partner adds
// and fetches the columns by name, so the names in both must agree. Each run opens its own window,
// puts a date in with Fill, may change one field with Run, then clicks and compares. The watchers
// are created after Open, so the greeting shown while opening is not among the boxes they count.
class TestWeekdayWindowAnswers : public QObject {
    Q_OBJECT

private slots:
    void computeShowsDayName_data();
    void computeShowsDayName();
    void textThatIsNoIntegerChangesNothing_data();
    void textThatIsNoIntegerChangesNothing();
    void cyrillicResultsShowInFull_data();
    void cyrillicResultsShowInFull();
};

void TestWeekdayWindowAnswers::computeShowsDayName_data()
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
    // No year 0 lies between -1 and 1: the day before Monday 1.1.1 is 31.12.-1, so the answer must
    // be Sunday.
    QTest::newRow("31.12.-1 counts backwards") << en << "31" << "12" << "-1" << "Sunday";
    QTest::newRow("1.1.1 en") << en << "1" << "1" << "1" << "Monday";
    QTest::newRow("1.1.1 bg") << bg << "1" << "1" << "1" << QString::fromUtf8("Понеделник");
    QTest::newRow("year 0 en") << en << "1" << "1" << "0" << "Wrong date";
    QTest::newRow("year 0 bg") << bg << "1" << "1" << "0" << QString::fromUtf8("Грешна дата");
    // 1900 divides by 100 but not by 400, so it is no leap year and its February ends on the 28th.
    QTest::newRow("29.2.1900") << en << "29" << "2" << "1900" << "Wrong date";
    QTest::newRow("month 13") << bg << "1" << "13" << "2000" << QString::fromUtf8("Грешна дата");
    // Leading spaces, a plus sign and hexadecimal after a dollar sign all count as integers: $7C1
    // is 7 * 256 + 12 * 16 + 1 = 1985, which makes this the same date as the first row.
    QTest::newRow("spaces, sign and hex") << en << " 15" << "+3" << "$7C1" << "Friday";
}

void TestWeekdayWindowAnswers::computeShowsDayName()
{
    QFETCH(Language, language);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, result);

    const Window w = Open(language);
    ModalBoxWatcher boxes;
    Fill(w, day, month, year);
    // The second press starts with the answer in place and the gauge already at 100, and must end
    // the same way.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(w.compute, Qt::LeftButton);
        QCOMPARE(w.result->text(), result);
        QCOMPARE(w.gauge->progress(), 100);
    }
    // An impossible date is answered in the result field only; the error box is kept for text that
    // is no integer.
    QCOMPARE(boxes.count(), 0);
    // Computing reads the fields without rewriting them: " 15" must not come back as "15", nor
    // "$7C1" as "1985".
    QCOMPARE((QStringList{w.day->text(), w.month->text(), w.year->text()}), (QStringList{day, month, year}));
}

void TestWeekdayWindowAnswers::textThatIsNoIntegerChangesNothing_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");

    QTest::newRow("day 1a") << "d=1a" << "'1a' is not a valid integer value.";
    QTest::newRow("month of spaces") << "m=   " << "'   ' is not a valid integer value.";
    QTest::newRow("year sign only") << "y=-" << "'-' is not a valid integer value.";
    // The largest signed 32-bit value is 2147483647. One more must be refused, not wrapped round
    // to a negative year.
    QTest::newRow("year past 32 bits") << "y=2147483648" << "'2147483648' is not a valid integer value.";
    // Quoted exactly as typed, markup included.
    QTest::newRow("day with a tag") << "d=<b>x" << "'<b>x' is not a valid integer value.";
    QTest::newRow("month with an entity") << "m=&lt;" << "'&lt;' is not a valid integer value.";
}

void TestWeekdayWindowAnswers::textThatIsNoIntegerChangesNothing()
{
    QFETCH(QString, step);
    QFETCH(QString, message);

    // The messages expected from this Bulgarian window are the English ones: the conversion error
    // is not translated.
    const Window w = Open(Language::Bulgarian);
    Fill(w, "15", "3", "1985");
    // Overwrites one field of a valid date, so the other two cannot be the cause of the box.
    Run(w, step);
    // A marker that no computation produces; it would be lost if the click cleared or wrote the
    // result before failing.
    w.result->setText(QStringLiteral("kept"));
    const int gauge = w.gauge->progress();
    // A successful computation sets the gauge to 100, so if it stood there already, the unchanged
    // value checked below would prove nothing.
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

void TestWeekdayWindowAnswers::cyrillicResultsShowInFull_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("result");
    // 1.1.1 is a Monday, whose Bulgarian name has ten letters.
    QTest::newRow("longest day name") << "1" << QString::fromUtf8("Понеделник");
    QTest::newRow("invalid date") << "0" << QString::fromUtf8("Грешна дата");
}

void TestWeekdayWindowAnswers::cyrillicResultsShowInFull()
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
    // Goes through the space of the two-word answer as well as its letters.
    for (QChar letter : result)
        QVERIFY2(metrics.inFontUcs4(letter.unicode()), qPrintable(QString(letter)));
    // The style is asked about this very widget, since the frame's width may differ between
    // styles.
    const int frame = w.result->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w.result);
    const int innerMargin = 2;
    // Frame and margin are taken off on both sides: with a frame of 1 the text may use the field's
    // width less 2 * (1 + 2) = 6 pixels. On failure the text's own width is printed.
    QVERIFY2(metrics.horizontalAdvance(result) <= w.result->width() - 2 * (frame + innerMargin),
             qPrintable(QString::number(metrics.horizontalAdvance(result))));
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestWeekdayWindowAnswers test;
    // The number of failed tests becomes the exit status, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_weekday_window_answers.moc"
