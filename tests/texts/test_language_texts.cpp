/*
 * Checks the program's English and Bulgarian texts against literal copies kept here, so a changed
 * wording fails until both sides agree. The day-name and weekday-window tests run once per data
 * row, and a row pairs a language with the strings expected for it. The texts arrive as string
 * views, and a small helper turns them into QString before they are compared. Nothing is shared
 * between the tests, so they can run in any order and without an application object.
 */
#include "texts/LanguageTexts.h"
#include "texts/Version.h"

#include <QTest>

using namespace orvalen;

Q_DECLARE_METATYPE(orvalen::Language)
Q_DECLARE_METATYPE(orvalen::DayOrder)

namespace {
// Passes the size along with the pointer, because a string_view need not end in a zero byte. The
// bytes are read as UTF-8, which the Cyrillic texts need.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

class LanguageTextsTest : public QObject {
    Q_OBJECT
private slots:
    void dayNames_data();
    void dayNames();
    void weekdayAndAboutTexts_data();
    void weekdayAndAboutTexts();
    void languageWindowTexts();
};

void LanguageTextsTest::dayNames_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<DayOrder>("order");
    QTest::addColumn<QStringList>("names"); // codes 1..8

    const auto forward = DayOrder::Forward;
    const auto backward = DayOrder::Backward;
    QTest::newRow("en forward") << Language::English << forward
        << QStringList{"Wrong date", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    // Backward is not the forward list reversed. It steps back a day at a time from Sunday, so
    // code 2 is Sunday, code 3 Saturday and code 8 Monday, while code 1 stays the error text.
    QTest::newRow("en backward") << Language::English << backward
        << QStringList{"Wrong date", "Sunday", "Saturday", "Friday", "Thursday", "Wednesday", "Tuesday", "Monday"};
    QTest::newRow("bg forward") << Language::Bulgarian << forward
        << QStringList{"Грешна дата", "Събота", "Неделя", "Понеделник", "Вторник", "Сряда", "Четвъртък", "Петък"};
    QTest::newRow("bg backward") << Language::Bulgarian << backward
        << QStringList{"Грешна дата", "Неделя", "Събота", "Петък", "Четвъртък", "Сряда", "Вторник", "Понеделник"};
}

void LanguageTextsTest::dayNames()
{
    QFETCH(Language, language);
    QFETCH(DayOrder, order);
    QFETCH(QStringList, names);
    // Codes start at 1 and the list at 0: code 1 is compared with names.at(0), the error text, and
    // code 8 with names.at(7), "Friday" in the English forward row.
    for (int code = 1; code <= 8; ++code)
        QCOMPARE(Q(DayName(language, code, order)), names.at(code - 1));
    // Codes never leave 1..8; if one did, it must not read outside the table.
    QCOMPARE(Q(DayName(language, 0, order)), names.at(0));
    QCOMPARE(Q(DayName(language, 9, order)), names.at(0));
}

void LanguageTextsTest::weekdayAndAboutTexts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("creditMark");
    // caption, greeting, day, month, year, maker, compute, exit, about, empty field,
    // about caption, product, version, maker line, close
    QTest::newRow("English") << Language::English
        << QStringList{"Orvalen. Ver. " ORVALEN_VERSION, "Orvalen! Ver. " ORVALEN_VERSION ", Travimex", "Day", "Month", "Year",
                       "\u00B0Travimex\u00B0", "&Result", "&Exit", "&About", "Error", "About", "Orvalen",
                       "Version " ORVALEN_VERSION, "\u00B0Travimex\u00B0", "&Close"}
        << " - Fn: ";
    QTest::newRow("Bulgarian") << Language::Bulgarian
        << QStringList{"Orvalen. Версия " ORVALEN_VERSION, "Orvalen! Версия " ORVALEN_VERSION ", Travimex", "Ден", "Месец", "Година",
                       "\u00B0Travimex\u00B0", "&Резултат", "&Изход", "&About", "Грешка", "\u00B0Travimex\u00B0",
                       "Orvalen", "Версия " ORVALEN_VERSION, "\u00B0Travimex\u00B0", "&Затвори"}
        << " - Фн: ";
}

void LanguageTextsTest::weekdayAndAboutTexts()
{
    QFETCH(Language, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, creditMark);
    const LanguageTexts& t = TextsFor(language);
    // The order must match the list described in weekdayAndAboutTexts_data, since the two lists
    // are compared index by index.
    const QStringList actual{Q(t.weekdayCaption), Q(t.greeting), Q(t.dayLabel), Q(t.monthLabel), Q(t.yearLabel),
                             Q(t.makerLabel), Q(t.computeButton), Q(t.exitButton), Q(t.aboutButton),
                             Q(t.emptyFieldMessage), Q(t.aboutCaption), Q(t.productLine), Q(t.versionLine),
                             Q(t.makerLine), Q(t.closeButton)};
    QCOMPARE(actual, texts);
    // Tests just the separator and the "Fn" mark in the row's language; the rest of the credit
    // line may change without failing here.
    QVERIFY(Q(t.creditLine).contains(creditMark));
}

void LanguageTextsTest::languageWindowTexts()
{
    // Takes no language, as this window is where the language gets chosen.
    const LanguageWindowTexts& t = LanguageWindowTextsFor();
    QCOMPARE(Q(t.caption), QString("\u00B0Travimex\u00B0"));
    QCOMPARE(Q(t.frameCaption), QString("Choose Language"));
    QCOMPARE(Q(t.english), QString("English"));
    QCOMPARE(Q(t.bulgarian), QString("Bulgarian"));
    QCOMPARE(Q(t.ok), QString("OK"));
}

QTEST_APPLESS_MAIN(LanguageTextsTest)
#include "test_language_texts.moc"
