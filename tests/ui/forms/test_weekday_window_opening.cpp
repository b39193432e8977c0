// The weekday window in both languages as it opens: the greeting before the
// window, a clip that will not open, the maker's line, and the About windows
// its button opens.

#include "platform/application/Application.h"
#include "platform/application/ApplicationTitle.h"
#include "tests/support/Languages.h"
#include "tests/support/ModalBoxWatcher.h"
#include "texts/Version.h"
#include "ui/forms/AboutWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

using orvalen::Language;
using languages::Fill;
using languages::Open;
using languages::Window;

// Opens the weekday window under a watcher and checks the order in which its message boxes and the
// window itself appear, then what the open window shows and starts. A callback set on the watcher
// before Open looks at each box while it is up, because whether the window was visible at that
// moment cannot be told afterwards. Open hands back the boxes it met in openingBoxes, in order,
// for the later checks of text, icon and parent. The remaining tests work on the opened window:
// they count the pixels of a label and the About windows added by clicks.
class TestWeekdayWindowOpening : public QObject {
    Q_OBJECT

private slots:
    void greetsThenShows_data();
    void greetsThenShows();
    void missingClipCostsOnlyTheAnimation();
    void makerLabelDrawsInTeal_data();
    void makerLabelDrawsInTeal();
    void aboutOpensANewWindowEachPress_data();
    void aboutOpensANewWindowEachPress();
};

void TestWeekdayWindowOpening::greetsThenShows_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("greeting");
    languages::Row(Language::English) << "Orvalen! Ver. " ORVALEN_VERSION ", Travimex";
    languages::Row(Language::Bulgarian) << QString::fromUtf8("Orvalen! Версия " ORVALEN_VERSION ", Travimex");
}

// The greeting comes first; the window shows once it has been dismissed.
void TestWeekdayWindowOpening::greetsThenShows()
{
    QFETCH(Language, language);
    QFETCH(QString, greeting);

    // Starts as true, so the check below also fails if the callback never runs.
    bool windowShownDuringBox = true;
    ModalBoxWatcher watcher;
    // Must be set before Open, which returns only after the greeting is gone.
    watcher.setOnBox([&](const ModalBoxWatcher::Box& box) {
        windowShownDuringBox = box.parent && box.parent->isVisible();
    });
    const Window w = Open(language);

    // A failed comparison leaves the test at once, so front() below is never called on an empty
    // list.
    QCOMPARE(w.openingBoxes.size(), std::size_t(1));
    const ModalBoxWatcher::Box& box = w.openingBoxes.front();
    QCOMPARE(box.text, greeting);
    QCOMPARE(box.title, orvalen::platform::ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Gives the visibility check its meaning: a box without a parent would also have left
    // windowShownDuringBox false.
    QCOMPARE(box.parent.data(), w.window.get());
    QVERIFY(!windowShownDuringBox);

    QVERIFY(w.window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QCOMPARE(QApplication::focusWidget(), w.day);
    QVERIFY(w.animation->isPlaying());
    QVERIFY(w.animation->frameCount() >= 13);
}

void TestWeekdayWindowOpening::missingClipCostsOnlyTheAnimation()
{
    // A counter and not a flag, because two boxes are expected and the second would overwrite what
    // the first one set.
    int boxesOverShownWindow = 0;
    ModalBoxWatcher watcher;
    watcher.setOnBox([&](const ModalBoxWatcher::Box& box) {
        // Adds 1 for a box whose parent is already on screen, otherwise 0; a box without a parent
        // adds 0.
        boxesOverShownWindow += box.parent && box.parent->isVisible();
    });
    // The second argument replaces the clip's path with one that does not exist.
    const Window w = Open(Language::English, QStringLiteral("/nonexistent/cool.avi"));

    // Guards the two index accesses below.
    QCOMPARE(w.openingBoxes.size(), std::size_t(2));
    QCOMPARE(w.openingBoxes[0].text, QStringLiteral("Cannot open AVI."));
    QCOMPARE(w.openingBoxes[0].icon, QMessageBox::Critical);
    QCOMPARE(w.openingBoxes[1].text, QStringLiteral("Orvalen! Ver. " ORVALEN_VERSION ", Travimex"));
    // The clip's error, then the greeting, then the window.
    QCOMPARE(boxesOverShownWindow, 0);
    QVERIFY(w.window->isVisible());
    QVERIFY(!w.window->hasAnimation());

    // The window must still compute after the clip has failed.
    Fill(w, "15", "3", "1985");
    QTest::mouseClick(w.compute, Qt::LeftButton);
    QCOMPARE(w.result->text(), QStringLiteral("Friday"));
}

void TestWeekdayWindowOpening::makerLabelDrawsInTeal_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("labelName");
    // The label's object name differs between the two windows; findChild returns null for a wrong
    // one.
    languages::Row(Language::English) << "Label4";
    languages::Row(Language::Bulgarian) << "Label8";
}

// The window's background role is the button face, and a label left to
// inherit it draws its text in the button-text colour: black, not teal.
void TestWeekdayWindowOpening::makerLabelDrawsInTeal()
{
    QFETCH(Language, language);
    QFETCH(QString, labelName);

    const Window w = Open(language);
    auto* label = w.window->findChild<QLabel*>(labelName);
    QVERIFY(label);
    // Renders the label together with its background, so the colours counted are those that reach
    // the screen.
    const QImage image = label->grab().toImage();
    int teal = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure teal (0, 128, 128) counts, and black (0, 0, 0) counts as dark. A smoothed edge
            // such as (96, 160, 160) has too much red for teal and is too bright for dark, so it
            // counts as neither.
            if (c.red() < 40 && c.green() > 100 && c.blue() > 100 && qAbs(c.green() - c.blue()) < 20)
                ++teal;
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++dark;
        }
    }
    // Needed beside the check for dark pixels, which a label that draws no text at all would pass.
    QVERIFY2(teal > 100, qPrintable(QStringLiteral("teal pixels: %1").arg(teal)));
    QCOMPARE(dark, 0);
}

void TestWeekdayWindowOpening::aboutOpensANewWindowEachPress_data()
{
    languages::AddRows();
}

void TestWeekdayWindowOpening::aboutOpensANewWindowEachPress()
{
    QFETCH(Language, language);

    const Window w = Open(language);
    // Hidden windows are left out, since topLevelWidgets lists them too.
    const auto openAbouts = [] {
        QList<orvalen::AboutWindow*> abouts;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<orvalen::AboutWindow*>(window); about && about->isVisible())
                abouts << about;
        return abouts;
    };
    // Taken before the clicks, so that About windows already open are not credited to them.
    const QList<orvalen::AboutWindow*> before = openAbouts();
    QTest::mouseClick(w.about, Qt::LeftButton);
    QTest::mouseClick(w.about, Qt::LeftButton);
    QList<orvalen::AboutWindow*> added = openAbouts();
    for (orvalen::AboutWindow* about : before)
        added.removeOne(about);

    // One window reused for both presses would give 1 here.
    QCOMPARE(added.size(), 2);
    for (orvalen::AboutWindow* about : added)
        QCOMPARE(about->language(), language);
    qDeleteAll(added); // the program leaves this to its end; a test cleans up itself
    QVERIFY(w.window->isVisible());
}

int main(int argc, char** argv)
{
    // Widgets need a living application object, so it is built before the test and outlives it.
    orvalen::platform::Application app(argc, argv);
    TestWeekdayWindowOpening test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_weekday_window_opening.moc"
