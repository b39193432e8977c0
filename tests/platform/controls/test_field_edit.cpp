/*
 * Drives a FieldEdit with synthetic keys, mouse events and clipboard pastes, then compares its
 * text, cursor and signal counts. The rule under test is that the typing limit bounds what the
 * user types or pastes, while text set by the program stays whole at any length. Where signals are
 * counted, the spy is attached after the setup, so the count covers only the action under test.
 * The cutting rule is also checked without a widget, by calling FitTypedText directly with the
 * text before and after an edit.
 */
#include "platform/controls/FieldEdit.h"
#include "platform/controls/TypingLimit.h"
#include "texts/IntegerText.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using orvalen::platform::FieldEdit;

// QTest runs the private slots in the order declared here. A slot with a partner named with _data
// runs once per row of that partner's table, and QFETCH finds its columns by name and type, so a
// renamed slot or column must change in both places.
class TestFieldEdit : public QObject {
    Q_OBJECT

private slots:
    void typingStopsAtLimit_data();
    void typingStopsAtLimit();
    void pasteIsCutToFit_data();
    void pasteIsCutToFit();
    void programTextIsNeverCut();
    void longTextsStayWhole_data();
    void longTextsStayWhole();
    void changedOnlyWhenTextDiffers();
    void clickedByMouseNotByTab();
    void clickIsPressAndReleaseInside_data();
    void clickIsPressAndReleaseInside();
    void altKeysNeverType_data();
    void altKeysNeverType();
    void toInteger();
    void fitTypedText_data();
    void fitTypedText();
};

// "\b" in typed text is a Backspace.
void TestFieldEdit::typingStopsAtLimit_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    QTest::newRow("stops at limit") << "" << 4 << "123456" << "1234" << 4;
    QTest::newRow("no limit") << "" << 0 << "123456" << "123456" << 6;
    QTest::newRow("at limit refuses") << "1234" << 4 << "5" << "1234" << 0;
    // Text already longer than the limit is legal, since the program may set it. Typing is then
    // refused, but the surplus character is not removed either.
    QTest::newRow("over limit refuses") << "12345" << 4 << "6" << "12345" << 0;
    // The Backspace takes five characters to four, which is one change. Four is still the limit,
    // so the 6 is refused and emits nothing.
    QTest::newRow("delete over limit, still full") << "12345" << 4 << "\b6" << "1234" << 1;
    // Two Backspaces leave 123, the 6 fits as the fourth character and the 7 is refused: three
    // changes in all.
    QTest::newRow("delete makes room") << "12345" << 4 << "\b\b67" << "1236" << 3;
}

void TestFieldEdit::typingStopsAtLimit()
{
    QFETCH(QString, initial);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, changes);

    FieldEdit edit;
    edit.setText(initial);
    edit.setTypingLimit(limit);
    // Created after setText, whose own change signal would otherwise be counted with the typed
    // ones.
    QSignalSpy changed(&edit, &FieldEdit::changed);

    QTest::keyClicks(&edit, typed);

    QCOMPARE(edit.text(), expected);
    QCOMPARE(changed.count(), changes);
}

void TestFieldEdit::pasteIsCutToFit_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");

    // selectionStart -1: cursor at the end, nothing selected
    QTest::newRow("into empty") << "" << -1 << 0 << "123456" << "1234" << 4;
    QTest::newRow("after text") << "12" << -1 << 0 << "3456" << "1234" << 4;
    // Two characters are present, so two of the pasted four fit. They go in between 1 and 4, and
    // the cursor stops after the last one kept, at 3, not at the end of the text.
    QTest::newRow("in the middle") << "14" << 1 << 0 << "2389" << "1234" << 3;
    // The selected 99 is replaced, so its two places count as free: 34 goes in and 56 is cut off.
    QTest::newRow("over a selection") << "1299" << 2 << 2 << "3456" << "1234" << 4;
    QTest::newRow("fits whole") << "1" << -1 << 0 << "23" << "123" << 3;
    QTest::newRow("full field refuses") << "1234" << -1 << 0 << "5" << "1234" << 4;
}

void TestFieldEdit::pasteIsCutToFit()
{
    QFETCH(QString, initial);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QFETCH(int, cursor);

    FieldEdit edit;
    edit.setText(initial);
    edit.setTypingLimit(4);
    // With -1 the cursor stays where setText leaves it, at the end.
    if (selectionStart >= 0) {
        // Comes before setSelection, because moving the cursor clears a selection.
        edit.setCursorPosition(selectionStart);
        if (selectionLength > 0)
            edit.setSelection(selectionStart, selectionLength);
    }
    // The clipboard outlives the widget and is shared by all rows, so each row fills it anew
    // before pasting.
    QApplication::clipboard()->setText(clipboard);
    QSignalSpy changed(&edit, &FieldEdit::changed);

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), cursor);
    // A cut paste is one change, never a longer text first and a cut after.
    QCOMPARE(changed.count(), expected == initial ? 0 : 1);
}

void TestFieldEdit::programTextIsNeverCut()
{
    FieldEdit edit;
    edit.setTypingLimit(2);
    edit.setText("12345");
    QCOMPARE(edit.text(), "12345");

    edit.setTypingLimit(0);
    // With the limit lifted, both keys are appended to 12345, giving the seven characters that the
    // next limit must leave alone.
    QTest::keyClicks(&edit, "67");
    edit.setTypingLimit(4); // lowering below the present length
    QCOMPARE(edit.text(), "1234567");

    // QLineEdit::setText is not virtual, so this call goes straight to Qt's function, past
    // anything FieldEdit might put in front of it. A limit kept through QLineEdit's maxLength
    // would cut the text here.
    QLineEdit& plain = edit; // setting through the base class is no different
    plain.setText("abcdef");
    QCOMPARE(edit.text(), "abcdef");
}

// Far beyond QLineEdit's own default limit of 32,767 characters.
void TestFieldEdit::longTextsStayWhole_data()
{
    QTest::addColumn<bool>("paste");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("length");

    QTest::newRow("set, no typing limit") << false << 0 << 200000;
    QTest::newRow("set over a typing limit") << false << 2 << 200000;
    QTest::newRow("pasted, no typing limit") << true << 0 << 200000;
    // The shortest text that Qt's default limit would cut, by exactly one character.
    QTest::newRow("pasted, one past the old limit") << true << 0 << 32768;
}

void TestFieldEdit::longTextsStayWhole()
{
    QFETCH(bool, paste);
    QFETCH(int, limit);
    QFETCH(int, length);

    FieldEdit edit;
    edit.setTypingLimit(limit);
    QString text(length, u'7');
    text[length - 1] = u'9'; // the last character shows a cut at any length
    if (paste) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        edit.setText(text);
    }
    // Compared first, so that a failure reports how many characters survived. The check below says
    // only that the texts differ, without printing them.
    QCOMPARE(edit.text().size(), text.size());
    QVERIFY(edit.text() == text);
}

void TestFieldEdit::changedOnlyWhenTextDiffers()
{
    FieldEdit edit;
    // The count is never reset, so each expected number below is a running total. Program text and
    // typed text both add to it, and setting the same text again does not.
    QSignalSpy changed(&edit, &FieldEdit::changed);

    edit.setText("12");
    QCOMPARE(changed.count(), 1);
    edit.setText("12");
    QCOMPARE(changed.count(), 1);
    QTest::keyClicks(&edit, "3");
    QCOMPARE(changed.count(), 2);
    edit.setText("");
    QCOMPARE(changed.count(), 3);
    edit.setText("");
    QCOMPARE(changed.count(), 3);
}

void TestFieldEdit::clickedByMouseNotByTab()
{
    QWidget window;
    auto* first = new FieldEdit(&window);
    auto* second = new FieldEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window; without this wait the Tab and hasFocus checks could
    // fail for reasons outside the edit.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QSignalSpy clicked(second, &FieldEdit::clicked);

    // Tab moves the focus in the order the widgets were created, from first to second. The second
    // edit thus gains focus without a click and must stay silent.
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QCOMPARE(clicked.count(), 0);

    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

// A step is p (press), r (release), m (move) with the left button at a
// point inside (i) or outside (o) the edit, or R for a right-button click.
void TestFieldEdit::clickIsPressAndReleaseInside_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("clicks");

    QTest::newRow("press and release inside") << "pi ri" << 1;
    QTest::newRow("press alone") << "pi" << 0;
    QTest::newRow("dragged out and released") << "pi mo ro" << 0;
    // Only the place of the release counts: leaving the edit in between does not cancel the click.
    QTest::newRow("dragged out and back in") << "pi mo mi ri" << 1;
    QTest::newRow("right button") << "R" << 0;
    QTest::newRow("two clicks") << "pi ri pi ri" << 2;
}

void TestFieldEdit::clickIsPressAndReleaseInside()
{
    QFETCH(QString, steps);
    QFETCH(int, clicks);

    QWidget window;
    window.resize(300, 100);
    auto* edit = new FieldEdit(&window);
    edit->setGeometry(10, 10, 80, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(edit, &FieldEdit::clicked);

    // Both points are relative to the edit, not to the window. The edit is 80 by 24, so (20, 12)
    // lies within it, while (200, 60) is (210, 70) in the 300 by 100 window.
    const QPoint inside(20, 12);
    const QPoint outside(200, 60); // inside the window, far right of the edit
    for (const QString& step : steps.split(u' ')) {
        // A lone R has no second character, so the size is tested before step[1] is read.
        const QPoint at = step.size() > 1 && step[1] == u'o' ? outside : inside;
        switch (step[0].unicode()) {
        case 'p': QTest::mousePress(edit, Qt::LeftButton, {}, at); break;
        case 'r': QTest::mouseRelease(edit, Qt::LeftButton, {}, at); break;
        case 'm': QTest::mouseMove(edit, at); break;
        case 'R': QTest::mouseClick(edit, Qt::RightButton, {}, inside); break;
        }
    }
    QCOMPARE(clicked.count(), clicks);
}

// Alt with a key is a command (a mnemonic, a menu), never text, whatever
// character the keyboard layout gives it. AltGr types: X reports it as the
// group switch, Windows as Ctrl+Alt.
void TestFieldEdit::altKeysNeverType_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");

    const int alt = Qt::AltModifier;
    QTest::newRow("r") << int(Qt::Key_R) << "r" << 0 << "r";
    QTest::newRow("Shift+R") << int(Qt::Key_R) << "R" << int(Qt::ShiftModifier) << "R";
    QTest::newRow("Alt+R") << int(Qt::Key_R) << "r" << alt << "";
    QTest::newRow("Alt+Shift+R") << int(Qt::Key_R) << "R" << int(alt | Qt::ShiftModifier) << "";
    QTest::newRow("Alt+5") << int(Qt::Key_5) << "5" << alt << "";
    // Qt gives the key as the capital letter's Unicode value, 0x0420, while the text is the small
    // letter. A test for Latin keys alone would let this one through.
    QTest::newRow("Alt+Cyrillic Er") << 0x0420 << QString::fromUtf8("р") << alt << "";
    QTest::newRow("Alt+keypad 7") << int(Qt::Key_7) << "7" << int(alt | Qt::KeypadModifier) << "";
    QTest::newRow("AltGr on X") << int(Qt::Key_At) << "@" << int(Qt::GroupSwitchModifier) << "@";
    // The Alt bit is set here as in the refused rows; Ctrl beside it is what marks the key as
    // typing. Refusing on Alt alone would stop AltGr characters.
    QTest::newRow("AltGr on Windows") << int(Qt::Key_Q) << "@" << int(alt | Qt::ControlModifier) << "@";
}

void TestFieldEdit::altKeysNeverType()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);

    FieldEdit edit;
    edit.setText("12");
    QSignalSpy changed(&edit, &FieldEdit::changed);
    // Sends key, text and modifiers separately, so an Alt row still carries a printable character
    // that the edit has to refuse by itself.
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit.text(), "12" + typed);
    QCOMPARE(changed.count(), typed.isEmpty() ? 0 : 1);
}

void TestFieldEdit::toInteger()
{
    FieldEdit edit;
    // Leading spaces are skipped, then comes the sign, then $ for hexadecimal: 1F is 31, so the
    // result is -31.
    edit.setText("  -$1F");
    QCOMPARE(edit.toInteger(), -31);

    // The message quotes the field's text exactly, Cyrillic included.
    edit.setText(QString::fromUtf8("1р"));
    try {
        edit.toInteger();
        // Reached only if nothing was thrown. QFAIL records the failure and returns from the slot.
        QFAIL("no ConversionError");
    } catch (const orvalen::ConversionError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QString::fromUtf8("'1р' is not a valid integer value"));
    }
}

void TestFieldEdit::fitTypedText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    // limit 4 throughout
    QTest::newRow("fits") << "12" << "123" << 3 << "123" << 3;
    // The four inserted characters would make six, so only the first two are kept and the cursor
    // moves back from 6 to 4.
    QTest::newRow("insertion cut") << "12" << "123456" << 6 << "1234" << 4;
    // An x replaces the selected 34, leaving five characters. The remaining 1256 already fills the
    // limit, so the x is dropped and the cursor returns to 2, where the selection began.
    QTest::newRow("selection in over-limit text dropped, nothing added")
        << "123456" << "12x56" << 3 << "1256" << 2;
    // Five characters still exceed the limit, but nothing was inserted, so there is nothing to
    // cut.
    QTest::newRow("deleting from over-limit text") << "123456" << "12456" << 2 << "12456" << 2;
    // The limit counts UTF-16 units. One place is free and the character needs two, so it is
    // dropped whole instead of leaving a lone surrogate.
    QTest::newRow("half a surrogate pair is not kept")
        << "123" << QString("123") + QChar(0xD83D) + QChar(0xDE00) << 5 << "123" << 3;
}

void TestFieldEdit::fitTypedText()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);

    const auto fitted = orvalen::platform::FitTypedText(before, after, cursor, 4);
    QCOMPARE(fitted.text, expected);
    QCOMPARE(fitted.cursor, expectedCursor);
}

QTEST_MAIN(TestFieldEdit)
#include "test_field_edit.moc"
