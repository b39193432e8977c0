// Qt's own controls where the controls room mends them: the line edit's
// empty text-attribute runs (AccessibleFieldEdit), the mnemonic that clicks
// only a tenth of a second after its key (PushButton), and Enter that leaves
// a focused button of a plain window alone (EnterPressesButton).

#include "platform/controls/AccessibleFieldEdit.h"
#include "platform/controls/FieldEdit.h"
#include "tests/qtfault/QtFault.h"
#include "tests/qtfault/QtsOwnInterface.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using orvalen::platform::AccessibleFieldEdit;
using orvalen::platform::FieldEdit;

namespace {

// A shown, active plain window (no QDialog) with a field and Qt's own
// button, neither default nor auto-default, as the program's windows have
// before their mends.
struct QtButtonWindow {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("&Result"), &window);
    int clicks = 0;

    QtButtonWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        window.activateWindow();
    }
};

} // namespace

class QtFaultControls : public QObject {
    Q_OBJECT
private slots:
    void fieldAttributesEmptyRun_data();
    void fieldAttributesEmptyRun();
    void mnemonicClicksLater();
    void enterLeavesFocusedButton_data();
    void enterLeavesFocusedButton();
};

void QtFaultControls::fieldAttributesEmptyRun_data()
{
    QTest::addColumn<int>("offset");
    QTest::newRow("first character") << 0;
    QTest::newRow("last character") << 3;
}

// Orca reads a field by its attribute runs; an empty one at an offset ends
// its reading there ("198" for "1985").
void QtFaultControls::fieldAttributesEmptyRun()
{
    QFETCH(int, offset);

    FieldEdit field;
    field.setText(QStringLiteral("1985"));
    QAccessibleInterface* const interface = qtfault::QtsOwnInterface(&field);
    QVERIFY(interface && interface->textInterface());
    QVERIFY(!dynamic_cast<AccessibleFieldEdit*>(interface));
    QCOMPARE(interface->textInterface()->characterCount(), 4);

    int start = -1;
    int end = -1;
    const QString attributes = interface->textInterface()->attributes(offset, &start, &end);
    const bool emptyRun = !(start <= offset && offset < end);
    QTFAULT_STILL_THERE(emptyRun, "AccessibleFieldEdit",
                        QStringLiteral("Qt's own line-edit interface answers the attributes at offset %1 of \"1985\" "
                                       "with the run %2..%3 (\"%4\"), which holds the offset")
                            .arg(offset)
                            .arg(start)
                            .arg(end)
                            .arg(attributes));
}

// Qt answers a mnemonic with animateClick(): the button goes down, and its
// click comes only once the event loop has turned, a tenth of a second on.
void QtFaultControls::mnemonicClicksLater()
{
    QtButtonWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.field->setFocus();
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    const int clicksAtTheKey = w.clicks;
    // The key did reach the button: its one click comes, later.
    QTRY_COMPARE(w.clicks, 1);
    QTFAULT_STILL_THERE(clicksAtTheKey == 0, "PushButton",
                        QStringLiteral("Qt's own QPushButton clicked on its mnemonic Alt+R "
                                       "before the event loop turned"));
}

void QtFaultControls::enterLeavesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Qt's choice rather than a fault: only a QDialog's buttons, or an
// auto-default one, take Enter. The mend stays as long as Qt chooses so.
void QtFaultControls::enterLeavesFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QtButtonWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.button->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.button);
    QVERIFY(!w.button->isDefault() && !w.button->autoDefault());

    QTest::keyClick(w.button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Neither clicked nor on its way to a click (animateClick holds it down).
    const int clicksByEnter = w.clicks;
    const bool downByEnter = w.button->isDown();
    // The focused button does take keys: Space clicks it.
    QTest::keyClick(w.button, Qt::Key_Space);
    QTRY_VERIFY(w.clicks > clicksByEnter);
    QTFAULT_STILL_THERE(clicksByEnter == 0 && !downByEnter, "EnterPressesButton",
                        QStringLiteral("Enter now presses Qt's own focused, not auto-default QPushButton in a plain "
                                       "window (%1 click(s), down: %2)")
                            .arg(clicksByEnter)
                            .arg(downByEnter ? QStringLiteral("yes") : QStringLiteral("no")));
}

QTEST_MAIN(QtFaultControls)
#include "qtfault_controls.moc"
