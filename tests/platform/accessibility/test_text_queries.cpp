// Every text the windows show to assistive technology, asked for its
// characters, words, sentences, lines and paragraphs at, before and after
// every offset, from -2 (the caret) to past the end, as screen readers ask.
// Qt 6.4's own answer loops for ever on many short texts ("$9" at its end);
// each call here runs under a watchdog, so a hang fails the run.

#include "platform/application/Application.h"
#include "platform/controls/FieldEdit.h"
#include "tests/support/ModalBoxWatcher.h"
#include "tests/support/Watchdog.h"
#include "ui/forms/AboutBg.h"
#include "ui/forms/AboutEn.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"
#include "ui/forms/Lang.h"

#include <QAccessible>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using orvalen::platform::FieldEdit;
using Boundary = QAccessible::TextBoundaryType;

// Passed only to the TForm1 and TForm3 constructors below. The path is a string literal macro that
// the build must define, or this file does not compile.
const QString kClip = QStringLiteral(ORVALEN_CLIP_PATH);

// Long enough for a loaded machine under the sanitizers; a bounded query on
// these texts takes microseconds.
constexpr std::chrono::seconds kCallLimit{20};

// Misfits() holds all of these to the same rules, except that CharBoundary has its own rule at the
// very end of the text, where no character is left to hold the offset.
const Boundary kBoundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

// Goes through the data table of piecesAsScreenReadersRead() as an int and is cast back there.
enum class Query { At, Before, After };

const char* NameOf(Query query)
{
    return query == Query::At ? "textAtOffset" : query == Query::Before ? "textBeforeOffset" : "textAfterOffset";
}

// Both ends begin at -1, which no valid answer has, so a query that returns without setting them
// fails the range check in Misfits() and does not pass for an empty piece at 0.
struct Answer {
    QString text;
    int start = -1;
    int end = -1;
};

// The watchdog gets the description before the query is made, since a call that hangs never
// returns to say which one it was.
Answer Ask(QAccessibleTextInterface* text, Query query, int offset, Boundary boundary, Watchdog& watchdog)
{
    watchdog.expect(QStringLiteral("%1(%2, boundary %3) on \"%4\"")
                        .arg(QLatin1String(NameOf(query)))
                        .arg(offset)
                        .arg(int(boundary))
                        .arg(text->text(0, text->characterCount()))
                        .toStdString());
    Answer answer;
    switch (query) {
    case Query::At:
        answer.text = text->textAtOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Query::Before:
        answer.text = text->textBeforeOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Query::After:
        answer.text = text->textAfterOffset(offset, boundary, &answer.start, &answer.end);
        break;
    }
    return answer;
}

// What is wrong with the answers at one offset, or nothing: each lies in the
// text and frames the string it gives; the piece at an offset inside the
// text holds it; the pieces before and after it are its neighbours; and
// outside the text, or beyond its first and last pieces, there is nothing,
// at the end of the text.
QString Misfits(QAccessibleTextInterface* text, int offset, Boundary boundary, Watchdog& watchdog)
{
    const QString content = text->text(0, text->characterCount());
    const int length = int(content.size());
    // The position that the offset means. With "$9" and the caret at 1, -2 becomes 1 and -1
    // becomes 2, while -3 stays negative and so counts as outside the text.
    const int place = offset == -2 ? text->cursorPosition() : offset == -1 ? length : offset;
    const Answer at = Ask(text, Query::At, offset, boundary, watchdog);
    const Answer before = Ask(text, Query::Before, offset, boundary, watchdog);
    const Answer after = Ask(text, Query::After, offset, boundary, watchdog);
    const auto where = [&](Query query, const Answer& answer) {
        return QStringLiteral("%1(%2, boundary %3) on \"%4\" gave \"%5\" %6..%7")
            .arg(QLatin1String(NameOf(query)))
            .arg(offset)
            .arg(int(boundary))
            .arg(content, answer.text)
            .arg(answer.start)
            .arg(answer.end);
    };
    // The one accepted form of no answer: an empty string with both ends at the length, such as
    // 6..6 for "Friday" and 0..0 for an empty text.
    const auto nothing = [&](const Answer& answer) {
        return answer.text.isEmpty() && answer.start == length && answer.end == length;
    };
    // Runs before the other checks, which compare ends and rely on their being in range. The
    // limits are tested before mid(), because mid() also gives a string for a negative start, and
    // that string could match by chance.
    for (const auto& [query, answer] : {std::pair{Query::At, at}, {Query::Before, before}, {Query::After, after}}) {
        if (!(0 <= answer.start && answer.start <= answer.end && answer.end <= length)
            || answer.text != content.mid(answer.start, answer.end - answer.start))
            return where(query, answer) + QStringLiteral(": not that piece of the text");
    }
    // The end itself is not outside: in "Friday" offset 6 goes on to the checks below, and 7 stops
    // here. An empty text has no pieces at all, so every query on it must give nothing.
    if (place < 0 || place > length || length == 0) {
        for (const auto& [query, answer] : {std::pair{Query::At, at}, {Query::Before, before}, {Query::After, after}})
            if (!nothing(answer))
                return where(query, answer) + QStringLiteral(": something outside the text");
        return QString();
    }
    // At the end of "Friday" a character query finds nothing at 6..6, the piece before is "y" at
    // 5..6, and nothing follows. Words, sentences and lines differ: there the end still belongs to
    // the last piece.
    const bool endCharacter = place == length && boundary == QAccessible::CharBoundary;
    // A piece holds its start but not its end, so an offset between two pieces belongs to the
    // later one. The end of the text has no later piece and goes to the last one: at 2 in "$9" the
    // word is "9", 1..2. Requiring the start to be below the length keeps an empty answer from
    // passing there.
    if (endCharacter ? !nothing(at)
                     : !(at.start <= place && (place < at.end || (place == length && at.end == length && at.start < length))))
        return where(Query::At, at) + QStringLiteral(": not the piece at the offset");
    // The piece before must end exactly where the current one starts and must not be empty. At 2
    // in "1 2" the word is 2..3, so the one before has to end at 2, as "1 " does at 0..2. When the
    // current piece starts at 0, there is none before it.
    if (endCharacter ? !(before.end == length && before.start < length)
                     : at.start == 0 ? !nothing(before) : !(before.end == at.start && before.start < at.start))
        return where(Query::Before, before) + QStringLiteral(": not the piece before");
    // The mirror of the check above: the next piece starts where this one ends, with no gap or
    // overlap, and is not empty. At 0 in "1 2" the word is 0..2, so the next must start at 2.
    if (endCharacter || at.end == length ? !nothing(after) : !(after.start == at.end && after.end > at.end))
        return where(Query::After, after) + QStringLiteral(": not the piece after");
    return QString();
}

// Every query at every offset, from -2 to past the end, by every boundary.
QString MisfitsAnywhere(QAccessibleTextInterface* text, Watchdog& watchdog)
{
    for (Boundary boundary : kBoundaries) {
        // For "$9" this runs from -3 to 4, so offsets on both sides of the text are tried as well
        // as the special values -1 and -2. The search ends at the first misfit, whose message
        // names the query, the offset and the boundary.
        for (int offset = -3; offset <= text->characterCount() + 2; ++offset) {
            const QString misfit = Misfits(text, offset, boundary, watchdog);
            if (!misfit.isEmpty())
                return misfit;
        }
    }
    return QString();
}

// Used for the single field and again for each editable field in the windows. Misfits() reads the
// content back from the interface, so answers are judged against what the field really holds, not
// against this list.
const QStringList& Texts()
{
    static const QStringList texts = {
        QStringLiteral("$9"), QStringLiteral("9"), QStringLiteral("-"), QStringLiteral("x"),
        QStringLiteral("15"), QStringLiteral("ab"), QStringLiteral("-5"), QStringLiteral("Friday"),
        QStringLiteral(" "), QStringLiteral("1 2"), QStringLiteral("$"), QString(),
        QString::fromUtf8("Петък"), QString::fromUtf8("Грешна дата"), QString::fromUtf8("ъ"),
        QStringLiteral("Wrong date"), QStringLiteral("1985"), QStringLiteral("  1  "),
        QStringLiteral("Go. Stop."), QStringLiteral("one\ntwo")};
    return texts;
}

// Collects depth first, each interface before its children, and adds to what the list already
// holds. A child may come back null and is skipped. The pointers are not owned here and must not
// be used after the window is gone.
void Descendants(QAccessibleInterface* interface, std::vector<QAccessibleInterface*>& found)
{
    found.push_back(interface);
    for (int i = 0; i < interface->childCount(); ++i)
        if (QAccessibleInterface* child = interface->child(i))
            Descendants(child, found);
}

} // namespace

// Misfits() only checks that the pieces fit each other, so an answer that took "1 2" for a single
// word would pass it. The table of piecesAsScreenReadersRead() therefore fixes the exact pieces,
// and the last test repeats the fitting checks inside the real windows.
class TestTextQueries : public QObject {
    Q_OBJECT

private slots:
    void queriesFrameTheirOffsets_data();
    void queriesFrameTheirOffsets();
    void piecesAsScreenReadersRead_data();
    void piecesAsScreenReadersRead();
    void everyTextInEveryWindowAnswers();
};

void TestTextQueries::queriesFrameTheirOffsets_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("cursor"); // -1: at the end, where typing leaves it
    for (const QString& text : Texts()) {
        QTest::addRow("\"%s\", caret at the end", qPrintable(text)) << text << -1;
        // In a text of one character, 1 is already the end, which the row above covers. The caret
        // matters only to offset -2.
        if (text.size() > 1)
            QTest::addRow("\"%s\", caret at 1", qPrintable(text)) << text << 1;
    }
}

void TestTextQueries::queriesFrameTheirOffsets()
{
    QFETCH(QString, content);
    QFETCH(int, cursor);

    FieldEdit field;
    field.setText(content);
    // Has to follow setText(), which moves the caret to the end.
    field.setCursorPosition(cursor < 0 ? int(content.size()) : cursor);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    QVERIFY(text);
    // Makes sure that the field took the text whole; otherwise the queries would run on some other
    // text than the row names.
    QCOMPARE(text->characterCount(), content.size());

    Watchdog watchdog(kCallLimit);
    const QString misfit = MisfitsAnywhere(text, watchdog);
    QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
}

void TestTextQueries::piecesAsScreenReadersRead_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("query");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const int at = int(Query::At), before = int(Query::Before), after = int(Query::After);
    const int character = QAccessible::CharBoundary, word = QAccessible::WordBoundary,
              sentence = QAccessible::SentenceBoundary, line = QAccessible::LineBoundary;
    // Six letters, a space and four letters. Offsets count QString's characters, not UTF-8 bytes,
    // so the words lie at 0..7 and 7..11.
    const QString date = QString::fromUtf8("Грешна дата");
    // The word typed last, where the caret stands after typing.
    QTest::newRow("word at the end of $9") << "$9" << at << -1 << word << "9" << 1 << 2;
    // The test never moves the caret, so it stands at 2, where setText() leaves it.
    QTest::newRow("word at the caret after $9") << "$9" << at << -2 << word << "9" << 1 << 2;
    QTest::newRow("sign before the number") << "$9" << at << 0 << word << "$" << 0 << 1;
    // Offset 1 is the space itself, which belongs to the word in front of it.
    QTest::newRow("word keeps its space") << "1 2" << at << 1 << word << "1 " << 0 << 2;
    // Offset 3 is the end of the text and counts as part of "2", so the word before is "1 ".
    QTest::newRow("word before the last") << "1 2" << before << 3 << word << "1 " << 0 << 2;
    QTest::newRow("word after the first") << "1 2" << after << 0 << word << "2" << 2 << 3;
    QTest::newRow("nothing after the last word") << "1 2" << after << 2 << word << "" << 3 << 3;
    QTest::newRow("a space alone") << " " << at << 1 << word << " " << 0 << 1;
    QTest::newRow("Cyrillic word") << date << at << 8 << word << QString::fromUtf8("дата") << 7 << 11;
    QTest::newRow("Cyrillic word before") << date << before << 7 << word << QString::fromUtf8("Грешна ") << 0 << 7;
    QTest::newRow("no character at the end") << "Friday" << at << 6 << character << "" << 6 << 6;
    QTest::newRow("last character before the end") << "Friday" << before << 6 << character << "y" << 5 << 6;
    QTest::newRow("character after") << "Friday" << after << 0 << character << "r" << 1 << 2;
    QTest::newRow("nothing past the end") << "Friday" << at << 9 << word << "" << 6 << 6;
    QTest::newRow("nothing before the start") << "Friday" << at << -3 << word << "" << 6 << 6;
    QTest::newRow("empty text") << "" << at << 0 << word << "" << 0 << 0;
    QTest::newRow("empty text at the end") << "" << at << -1 << line << "" << 0 << 0;
    // The first sentence keeps its space and takes 0..4, so offset 5 is the "t" of "Stop."
    QTest::newRow("second sentence") << "Go. Stop." << at << 5 << sentence << "Stop." << 4 << 9;
    QTest::newRow("line keeps its break") << "one\ntwo" << at << 1 << line << "one\n" << 0 << 4;
    QTest::newRow("last line at the end") << "one\ntwo" << at << 7 << line << "two" << 4 << 7;
    QTest::newRow("whole line") << date << at << -1 << line << date << 0 << 11;
}

void TestTextQueries::piecesAsScreenReadersRead()
{
    QFETCH(QString, content);
    QFETCH(int, query);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, piece);
    QFETCH(int, start);
    QFETCH(int, end);

    FieldEdit field;
    field.setText(content);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    Watchdog watchdog(kCallLimit);
    const Answer answer = Ask(text, Query(query), offset, Boundary(boundary), watchdog);
    QCOMPARE(answer.text, piece);
    QCOMPARE(answer.start, start);
    QCOMPARE(answer.end, end);
}

// Not only the fields: whatever else in a window answers text queries (Qt
// gives some of its own controls a text interface) answers them too.
void TestTextQueries::everyTextInEveryWindowAnswers()
{
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new TForm2);
    {
        // A modal box opened by FormCreate() would hold up the test until it is closed, so the
        // watcher lives around both calls and no longer.
        ModalBoxWatcher greetings;
        auto* english = new TForm1(nullptr, kClip);
        // The list owns the form before FormCreate() runs, so the form is freed even if that call
        // throws.
        windows.emplace_back(english);
        english->FormCreate();
        auto* bulgarian = new TForm3(nullptr, kClip);
        windows.emplace_back(bulgarian);
        bulgarian->FormCreate();
    }
    windows.emplace_back(new TForm4);
    windows.emplace_back(new TForm5);

    Watchdog watchdog(kCallLimit);
    int fields = 0;
    for (const auto& window : windows) {
        window->show();
        std::vector<QAccessibleInterface*> found;
        Descendants(QAccessible::queryAccessibleInterface(window.get()), found);
        for (QAccessibleInterface* interface : found) {
            QAccessibleTextInterface* text = interface->textInterface();
            if (!text)
                continue;
            QAccessibleEditableTextInterface* editable = interface->editableTextInterface();
            fields += editable != nullptr;
            // Editable fields go through all the sample texts. Anything else is asked about the
            // text it already shows; the single empty string only makes the loop run once and is
            // never written.
            for (const QString& content : editable ? Texts() : QStringList{QString()}) {
                // Replacing from 0 to the current count removes the previous sample, so the texts
                // do not pile up.
                if (editable)
                    editable->replaceText(0, text->characterCount(), content);
                const QString misfit = MisfitsAnywhere(text, watchdog);
                QVERIFY2(misfit.isEmpty(), qPrintable(QStringLiteral("%1 in %2: %3")
                                                          .arg(interface->text(QAccessible::Name),
                                                               window->windowTitle(), misfit)));
            }
        }
    }
    // Counts the editable fields of all five windows, so the test cannot pass by finding none.
    // Adding a field to a form, or removing one, changes this number.
    QCOMPARE(fields, 8);
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestTextQueries test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_text_queries.moc"
