// The push button whose mnemonic acts on the key press: the handler runs
// before the event loop turns again, the pressed look follows and goes, and
// what Qt does for every other way of pressing stays as it was.

#include "platform/controls/PushButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <deque>
#include <memory>

using orvalen::platform::PushButton;

namespace {

// A window with two buttons and a field for the focus to start in, as the
// weekday window has. A test checks that it became active before using it
// (QVERIFY(w.activeWithFocusInField())): a check in the constructor would
// return from the constructor alone and let the test go on.
struct ButtonWindow {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    PushButton* result = new PushButton(QStringLiteral("&Result"), &window);
    PushButton* other = new PushButton(QString::fromUtf8("&Резултат"), &window);
    int resultClicks = 0;
    int otherClicks = 0;

    ButtonWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(result);
        layout->addWidget(other);
        QObject::connect(result, &QPushButton::clicked, [this] { ++resultClicks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
        window.show();
        window.activateWindow();
    }

    [[nodiscard]] bool activeWithFocusInField()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        field->setFocus();
        return field->hasFocus();
    }
};

// Holds back every key press sent as from the window system and delivers
// them later, in order, the way Qt's bridge to a screen reader does while it
// waits for the screen reader to pass each key on.
class KeyHoldingFilter : public QObject {
public:
    KeyHoldingFilter() { qApp->installEventFilter(this); }

    void deliver()
    {
        while (!m_held.empty()) {
            auto [target, event] = std::move(m_held.front());
            m_held.pop_front();
            if (target)
                QApplication::sendEvent(target, event.get());
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !event->spontaneous())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        m_held.push_back({watched, std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->text())});
        return true;
    }

private:
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> m_held;
};

} // namespace

class TestPushButton : public QObject {
    Q_OBJECT
private slots:
    void mnemonicClicksAtOnce_data();
    void mnemonicClicksAtOnce();
    void pressedLookComesAndGoes();
    void pressDuringTheLookStillClicks_data();
    void pressDuringTheLookStillClicks();
    void sharedMnemonicOnlyMovesTheFocus();
    void handlerMayDeleteTheButton();
    void keysHeldBackStayInOrder();
};

void TestPushButton::mnemonicClicksAtOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("resultClicks");
    QTest::addColumn<int>("otherClicks");

    QTest::newRow("Alt+R") << int(Qt::Key_R) << "r" << 1 << 0;
    // Alt with the Cyrillic letter Er, as a Bulgarian keyboard layout sends it.
    QTest::newRow("Alt+Р") << 0x0420 << QString(QChar(0x0440)) << 0 << 1;
    QTest::newRow("Alt+X is nobody's") << int(Qt::Key_X) << "x" << 0 << 0;
}

void TestPushButton::mnemonicClicksAtOnce()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, resultClicks);
    QFETCH(int, otherClicks);

    ButtonWindow w;
    QVERIFY(w.activeWithFocusInField());
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key(key), text, Qt::AltModifier);
    // No event loop turn and no timer between the key and the handler.
    QCOMPARE(w.resultClicks, resultClicks);
    QCOMPARE(w.otherClicks, otherClicks);
    // The focus stays where the user was typing, as with Qt's own mnemonic.
    QCOMPARE(QApplication::focusWidget(), w.field);

    // Nothing more arrives later: one key, one click.
    QTest::qWait(2 * PushButton::kPressedLookMs);
    QCOMPARE(w.resultClicks, resultClicks);
    QCOMPARE(w.otherClicks, otherClicks);
}

void TestPushButton::pressedLookComesAndGoes()
{
    ButtonWindow w;
    QVERIFY(w.activeWithFocusInField());
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QCOMPARE(w.resultClicks, 1);
    QVERIFY(w.result->isDown());
    QTRY_VERIFY(!w.result->isDown());

    // The key held down is one press: its repeats click nothing, during the
    // look or after it.
    QTest::simulateEvent(w.field, true, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"), false);
    QCOMPARE(w.resultClicks, 2);
    QTest::simulateEvent(w.field, true, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"), true);
    QTest::qWait(2 * PushButton::kPressedLookMs);
    QTest::simulateEvent(w.field, true, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"), true);
    QTest::simulateEvent(w.field, false, Qt::Key_R, Qt::AltModifier, QStringLiteral("r"), false);
    QCOMPARE(w.resultClicks, 2);
    QTRY_VERIFY(!w.result->isDown());

    // Two presses are two, however quick: the second comes within the look.
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QCOMPARE(w.resultClicks, 4);
    QVERIFY(w.result->isDown());
    QTRY_VERIFY(!w.result->isDown());
}

void TestPushButton::pressDuringTheLookStillClicks_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("Space") << false;
}

// The look must not be taken for the user's own press: when it ended in the
// middle of that press, Qt would drop the click on release.
void TestPushButton::pressDuringTheLookStillClicks()
{
    QFETCH(bool, mouse);

    ButtonWindow w;
    QVERIFY(w.activeWithFocusInField());
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QVERIFY(w.result->isDown());

    if (mouse) {
        QTest::mousePress(w.result, Qt::LeftButton);
        QTest::qWait(2 * PushButton::kPressedLookMs);
        QVERIFY(w.result->isDown());
        QTest::mouseRelease(w.result, Qt::LeftButton);
    } else {
        w.result->setFocus();
        QTest::keyPress(w.result, Qt::Key_Space);
        QTest::qWait(2 * PushButton::kPressedLookMs);
        QVERIFY(w.result->isDown());
        QTest::keyRelease(w.result, Qt::Key_Space);
    }
    QCOMPARE(w.resultClicks, 2);
    QVERIFY(!w.result->isDown());
}

void TestPushButton::sharedMnemonicOnlyMovesTheFocus()
{
    ButtonWindow w;
    w.other->setText(QStringLiteral("&Rest"));
    QVERIFY(w.activeWithFocusInField());

    // Qt's way with two buttons on one key: each press moves the focus on.
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QWidget* const first = QApplication::focusWidget();
    QVERIFY(first == w.result || first == w.other);
    QTest::sendKeyEvent(QTest::Click, first, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QWidget* const second = QApplication::focusWidget();
    QVERIFY(second == w.result || second == w.other);
    QVERIFY(second != first);
    QTest::qWait(2 * PushButton::kPressedLookMs);
    QCOMPARE(w.resultClicks + w.otherClicks, 0);
}

void TestPushButton::handlerMayDeleteTheButton()
{
    ButtonWindow w;
    QVERIFY(w.activeWithFocusInField());
    QPointer<PushButton> result = w.result;
    QObject::connect(w.result, &QPushButton::clicked, w.result, &QObject::deleteLater);
    QObject::connect(w.other, &QPushButton::clicked, [&w] { delete w.other; });

    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key(0x0420), QString(QChar(0x0440)), Qt::AltModifier);
    QCOMPARE(w.otherClicks, 1);
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QCOMPARE(w.resultClicks, 1);
    QTRY_VERIFY(result.isNull());
}

// Keys typed before the mnemonic reach the field before the button acts,
// even while something holds each key press back for a moment.
void TestPushButton::keysHeldBackStayInOrder()
{
    ButtonWindow w;
    QVERIFY(w.activeWithFocusInField());
    QString seenByHandler;
    QObject::connect(w.result, &QPushButton::clicked, [&] { seenByHandler = w.field->text(); });

    KeyHoldingFilter holding;
    QTest::keyClicks(w.field, QStringLiteral("1a"));
    QTest::sendKeyEvent(QTest::Click, w.field, Qt::Key_R, QStringLiteral("r"), Qt::AltModifier);
    QCOMPARE(w.resultClicks, 0);
    holding.deliver();
    QCOMPARE(w.resultClicks, 1);
    QCOMPARE(seenByHandler, QStringLiteral("1a"));
}

QTEST_MAIN(TestPushButton)
#include "test_push_button.moc"
