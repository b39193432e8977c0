// On Windows, every answer reaches the screen reader as an announcement
// from its window, which Qt's Windows plugin raises as UI Automation's
// notification event (Narrator and NVDA speak it wherever the focus is):
// after a click and after Alt+R, again when the same answer comes twice,
// and never for a press that gives no answer. The announcer itself is
// invisible to screen readers.

#include "platform/accessibility/Announcer.h"
#include "platform/application/Application.h"
#include "tests/support/Languages.h"
#include "tests/support/ModalBoxWatcher.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using orvalen::Language;
using languages::Fill;
using languages::Open;
using languages::Window;

namespace {

struct Announcement {
    QObject* source;
    QString message;
};

QList<Announcement> heard;

// Takes every accessibility event before the platform would, and keeps the
// announcements.
void Listen(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Announcement)
        heard.append({event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
}

} // namespace

class TestAnnouncementsWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyAnswerIsAnnouncedFromItsWindow_data();
    void everyAnswerIsAnnouncedFromItsWindow();
    void noAnswerNoAnnouncement();
    void announcerIsInvisible();
};

void TestAnnouncementsWindows::init()
{
    heard.clear();
    QAccessible::installUpdateHandler(Listen);
}

void TestAnnouncementsWindows::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
}

void TestAnnouncementsWindows::everyAnswerIsAnnouncedFromItsWindow_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("answer");
    QTest::newRow("en, click") << Language::English << false << "Friday";
    QTest::newRow("en, Alt+R") << Language::English << true << "Friday";
    QTest::newRow("bg, click") << Language::Bulgarian << false << QString::fromUtf8("Петък");
    QTest::newRow("bg, Alt+Р") << Language::Bulgarian << true << QString::fromUtf8("Петък");
}

void TestAnnouncementsWindows::everyAnswerIsAnnouncedFromItsWindow()
{
    QFETCH(Language, language);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, answer);

    const Window w = Open(language);
    w.window->show();
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Fill(w, "15", "3", "1985");
    heard.clear();
    for (int press = 1; press <= 2; ++press) {
        // As the language's keyboard sends it, to whatever has the focus.
        if (byKeyboard)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), w.computeKey.key(), w.computeKeyText,
                                w.computeKey.keyboardModifiers());
        else
            QTest::mouseClick(w.compute, Qt::LeftButton);
        QCOMPARE(w.result->text(), answer);
        QCOMPARE(heard.size(), press);
        QCOMPARE(heard.last().message, answer);
        QCOMPARE(heard.last().source, w.window.get());
        // A person's next press comes after the button is up again; one
        // while it looks pressed is the key held down, repeating.
        QTRY_VERIFY(!w.compute->isDown());
    }
}

void TestAnnouncementsWindows::noAnswerNoAnnouncement()
{
    const Window w = Open(Language::English);
    ModalBoxWatcher boxes;
    Fill(w, "15", "3x", "1985");
    heard.clear();
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(heard.size(), 0);
}

void TestAnnouncementsWindows::announcerIsInvisible()
{
    const Window w = Open(Language::English);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    auto* announcer = w.window->findChild<orvalen::platform::Announcer*>();
    QVERIFY(announcer);
    QVERIFY(!announcer->isVisible());
    QVERIFY(QAccessible::queryAccessibleInterface(announcer)->state().invisible);
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestAnnouncementsWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_announcements_windows.moc"
