// The weekday window's keyboard in both languages: the compute button's
// mnemonic, Alt with other letters, Enter and Escape, and the Tab order.

#include "platform/application/Application.h"
#include "platform/controls/FieldEdit.h"
#include "tests/support/Languages.h"
#include "tests/support/ModalBoxWatcher.h"

#include <QApplication>
#include <QTest>

using orvalen::Language;
using orvalen::platform::FieldEdit;
using languages::Fill;
using languages::Open;
using languages::Window;

class TestWeekdayWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void mnemonicPressesCompute_data();
    void mnemonicPressesCompute();
    void altWithAnotherLetterTypesNothing();
    void enterAndEscapePressNothing();
    void tabOrder_data();
    void tabOrder();
};

void TestWeekdayWindowKeys::mnemonicPressesCompute_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("Alt+R") << Language::English << int(Qt::Key_R) << "r" << "Friday";
    // Alt with the Cyrillic letter Er, as a Bulgarian keyboard layout sends it.
    QTest::newRow("Alt+Р") << Language::Bulgarian << 0x0420 << QString(QChar(0x0440)) << QString::fromUtf8("Петък");
}

void TestWeekdayWindowKeys::mnemonicPressesCompute()
{
    QFETCH(Language, language);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, result);

    const Window w = Open(language);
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
void TestWeekdayWindowKeys::altWithAnotherLetterTypesNothing()
{
    const Window w = Open(Language::Bulgarian);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Fill(w, "15", "3", "1985");
    ModalBoxWatcher boxes;

    for (FieldEdit* field : {w.day, w.month, w.year, w.result}) {
        field->setFocus();
        const QString before = field->text();
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);
        QCOMPARE(field->text(), before);
    }
    QCOMPARE(w.result->text(), QString());

    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(w.result->text(), QString::fromUtf8("Петък"));
}

void TestWeekdayWindowKeys::enterAndEscapePressNothing()
{
    const Window w = Open(Language::English);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Fill(w, "15", "3", "1985");
    const int gauge = w.gauge->progress();
    ModalBoxWatcher boxes;

    for (QWidget* focused : std::initializer_list<QWidget*>{w.day, w.month, w.year, w.result, w.compute,
                                                           w.exit, w.about}) {
        focused->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(focused, key);
    }
    QTest::qWait(0); // nothing that was set off may still be on its way
    QCOMPARE(w.result->text(), QString());
    QCOMPARE(w.gauge->progress(), gauge);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(w.window->isVisible());
}

void TestWeekdayWindowKeys::tabOrder_data()
{
    languages::AddRows();
}

void TestWeekdayWindowKeys::tabOrder()
{
    QFETCH(Language, language);

    const Window w = Open(language);
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    const QList<QWidget*> order{w.day, w.month, w.year, w.compute, w.result, w.exit, w.about, w.day};
    QCOMPARE(QApplication::focusWidget(), order.front());
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == order[i], qPrintable(QStringLiteral("stop %1").arg(i)));
    }
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestWeekdayWindowKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_weekday_window_keys.moc"
