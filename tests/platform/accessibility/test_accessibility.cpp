// What a screen reader learns from the windows, read through QAccessible the
// way Qt's platform bridges (AT-SPI, UI Automation) read it. A bridge of
// this test's own records every accessibility event the program sends.

#include "platform/accessibility/AccessibleQtWidgets.h"
#include "platform/accessibility/Announcer.h"
#include "platform/application/Application.h"
#include "platform/controls/AnimationControl.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PieGauge.h"
#include "tests/support/Languages.h"
#include "tests/support/ModalBoxWatcher.h"
#include "texts/Version.h"
#include "ui/forms/AboutBg.h"
#include "ui/forms/AboutEn.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"
#include "ui/forms/Lang.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtPlugin>

#include <memory>
#include <vector>

using orvalen::Language;
using orvalen::WeekdayWindow;

namespace {

struct Event {
    QAccessible::Event type;
    QObject* object;
    QVariant value;     // of a value change
    QString inserted;   // by a text change
};

std::vector<Event>& Recorded()
{
    static std::vector<Event> events;
    return events;
}

// Stands where AT-SPI or UI Automation would: Qt hands it every event.
class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        // As AT-SPI's bridge does: the interface of every event's object,
        // made at once if there is none yet (Qt 6.11 sends an event as a
        // widget is given its parent, before its own constructor has run).
        event->accessibleInterface();
        Event recorded{event->type(), event->object(), {}, {}};
        switch (event->type()) {
        case QAccessible::ValueChanged:
            recorded.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
            break;
        case QAccessible::TextInserted:
            recorded.inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            break;
        case QAccessible::TextUpdated:
            recorded.inserted = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
            break;
        default:
            break;
        }
        Recorded().push_back(recorded);
    }
};

} // namespace

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "../../support/RecordingBridge.json")
public:
    // Qt keeps the bridges it is given to the end and never deletes them;
    // held here, the one bridge stays reachable instead of leaking.
    QAccessibleBridge* create(const QString&) override
    {
        static QAccessibleBridge* const bridge = new RecordingBridge;
        return bridge;
    }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

namespace {

// The weekday window of a language, its controls by role.
using languages::Open;
using languages::Window;

std::unique_ptr<orvalen::AboutWindow> OpenAbout(Language language)
{
    if (language == Language::English)
        return std::make_unique<TForm4>();
    return std::make_unique<TForm5>();
}

std::vector<Event> EventsOf(QObject* object, QAccessible::Event type)
{
    std::vector<Event> found;
    for (const Event& event : Recorded())
        if (event.object == object && event.type == type)
            found.push_back(event);
    return found;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();

    void gaugeIsAProgressIndicator_data();
    void gaugeIsAProgressIndicator();
    void controlsVisibleBeforeTheirWindowShows_data();
    void controlsVisibleBeforeTheirWindowShows();
    void buttonsAsQtMakesThem();
    void aboutLogoIsNamed_data();
    void aboutLogoIsNamed();
    void aboutDescribedByItsLines_data();
    void aboutDescribedByItsLines();
    void animationIsDescribed_data();
    void animationIsDescribed();
    void fieldTextIsOneRunInTheWindowsLanguage_data();
    void fieldTextIsOneRunInTheWindowsLanguage();
    void fieldEditsByAssistiveTechnologyAreTyped();
    void fieldCharactersAreWhereTheyAreDrawn();
    void announcingChangesNothingOnScreen();
    void oursWhereAScreenReaderAskedEarly();
};

void TestAccessibility::init()
{
    Recorded().clear();
}

void TestAccessibility::gaugeIsAProgressIndicator_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << Language::English << "Progress";
    QTest::newRow("bg") << Language::Bulgarian << QString::fromUtf8("Напредък");
}

void TestAccessibility::gaugeIsAProgressIndicator()
{
    QFETCH(Language, language);
    QFETCH(QString, name);

    const Window w = Open(language);
    QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(w.gauge);
    QVERIFY(gauge);
    QCOMPARE(gauge->role(), QAccessible::ProgressBar);
    QCOMPARE(gauge->text(QAccessible::Name), name);
    QVERIFY(gauge->state().readOnly);
    QAccessibleValueInterface* value = gauge->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    QCOMPARE(value->currentValue().toInt(), 0);
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("0%"));

    // Each step the gauge takes is there to be read, but never told: a
    // screen reader speaks every change of a progress bar it is told of.
    QTest::keyClicks(w.day, QStringLiteral("15"));
    QTest::keyClicks(w.month, QStringLiteral("3"));
    QCOMPARE(w.gauge->progress(), 30);
    QCOMPARE(value->currentValue().toInt(), 30);
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("30%"));
    QVERIFY(EventsOf(w.gauge, QAccessible::ValueChanged).empty());
    QVERIFY(!Recorded().empty());

    // Only the window's handlers move it; assistive technology cannot.
    value->setCurrentValue(90);
    QCOMPARE(w.gauge->progress(), 30);
}

void TestAccessibility::controlsVisibleBeforeTheirWindowShows_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("en") << Language::English;
    QTest::newRow("bg") << Language::Bulgarian;
}

// A screen reader keeps the states it first read; read while the window is
// being built, "invisible" would stay with every label and button for good,
// and its review would skip them.
void TestAccessibility::controlsVisibleBeforeTheirWindowShows()
{
    QFETCH(Language, language);

    const std::unique_ptr<orvalen::AboutWindow> about = OpenAbout(language);
    QVERIFY(!about->isVisible());
    const QList<QWidget*> controls = about->findChildren<QWidget*>();
    QCOMPARE(controls.size(), 7); // panel, logo, four labels, Close
    for (QWidget* control : controls) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(interface);
        QVERIFY2(!interface->state().invisible, qPrintable(control->objectName()));
    }
    QVERIFY(QAccessible::queryAccessibleInterface(about.get())->state().invisible);

    // Hidden on its own account, a control is invisible all the same.
    about->Version->hide();
    about->show();
    QVERIFY(!QAccessible::queryAccessibleInterface(about.get())->state().invisible);
    QVERIFY(QAccessible::queryAccessibleInterface(about->Version)->state().invisible);
    QVERIFY(!QAccessible::queryAccessibleInterface(about->Copyright)->state().invisible);
}

// Labels and buttons are made known by our own interfaces; they read as
// Qt's own did: names without the mnemonic's "&", which gives the shortcut,
// roles and check states, and a press that presses.
void TestAccessibility::buttonsAsQtMakesThem()
{
    const Window w = Open(Language::Bulgarian);
    QAccessibleInterface* compute = QAccessible::queryAccessibleInterface(w.compute);
    QCOMPARE(compute->role(), QAccessible::Button);
    QCOMPARE(compute->text(QAccessible::Name), QString::fromUtf8("Резултат"));
    QCOMPARE(compute->text(QAccessible::Accelerator), QString::fromUtf8("Alt+Р"));
    QVERIFY(compute->state().focusable);
    QAccessibleActionInterface* actions = compute->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QString::fromUtf8("Alt+Р")});
    w.day->setText(QStringLiteral("15"));
    w.month->setText(QStringLiteral("3"));
    w.year->setText(QStringLiteral("1985"));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.result->text(), QString::fromUtf8("Петък"));

    QAccessibleInterface* dayLabel = nullptr;
    for (QLabel* label : w.window->findChildren<QLabel*>())
        if (label->buddy() == w.day)
            dayLabel = QAccessible::queryAccessibleInterface(label);
    QVERIFY(dayLabel);
    QCOMPARE(dayLabel->role(), QAccessible::StaticText);
    QCOMPARE(dayLabel->text(QAccessible::Name), QString::fromUtf8("Ден"));
    const auto labelled = dayLabel->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), w.day);

    TForm2 languages;
    QAccessibleInterface* bulgarian = QAccessible::queryAccessibleInterface(languages.RadioButton2);
    QCOMPARE(bulgarian->role(), QAccessible::RadioButton);
    QVERIFY(bulgarian->state().checkable);
    QVERIFY(!bulgarian->state().checked);
    QTest::mouseClick(languages.RadioButton2, Qt::LeftButton);
    QVERIFY(bulgarian->state().checked);
}

void TestAccessibility::aboutLogoIsNamed_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << Language::English << "Travimex logo";
    QTest::newRow("bg") << Language::Bulgarian << QString::fromUtf8("Логото на Travimex");
}

// A picture without a name is read as "image" alone, or skipped.
void TestAccessibility::aboutLogoIsNamed()
{
    QFETCH(Language, language);
    QFETCH(QString, name);

    const std::unique_ptr<orvalen::AboutWindow> about = OpenAbout(language);
    QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(about->ProgramIcon);
    QVERIFY(logo);
    QCOMPARE(logo->role(), QAccessible::Graphic);
    QCOMPARE(logo->text(QAccessible::Name), name);
}

void TestAccessibility::aboutDescribedByItsLines_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("description");
    QTest::newRow("en") << Language::English << QString::fromUtf8("Orvalen Version " ORVALEN_VERSION " °Travimex° Mila Dragneva - Fn: 1742");
    // The maker is this window's title, and is not told twice.
    QTest::newRow("bg") << Language::Bulgarian << QString::fromUtf8("Orvalen Версия " ORVALEN_VERSION " Мила Драгнева - Фн: 1742");
}

// Screen readers read an alert's description as it opens; Orca 51, where it
// leaves the description out, its text.
void TestAccessibility::aboutDescribedByItsLines()
{
    QFETCH(Language, language);
    QFETCH(QString, description);

    const std::unique_ptr<orvalen::AboutWindow> about = OpenAbout(language);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(about.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::AlertMessage);
    QCOMPARE(window->text(QAccessible::Description), description);
    QAccessibleTextInterface* text = window->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), description);
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("Orvalen "));
    QCOMPARE(text->textAtOffset(text->characterCount(), QAccessible::WordBoundary, &start, &end),
             QStringLiteral("1742"));
    QCOMPARE(end, text->characterCount());

    // Each line labels the window, so that Orca 43, which reads an alert's
    // texts that relate to nothing and then its description, reads the
    // description alone and once.
    int lines = 0;
    for (QLabel* label : about->findChildren<QLabel*>()) {
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(label);
        QVERIFY(line);
        const auto relations = line->relations(QAccessible::Labelled);
        const bool labelsWindow = relations.size() == 1 && relations.first().first == window;
        QCOMPARE(labelsWindow, !label->text().isEmpty());
        QVERIFY(relations.isEmpty() || labelsWindow);
        lines += !label->text().isEmpty();
    }
    QCOMPARE(lines, 4);
}

void TestAccessibility::animationIsDescribed_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("description");
    QTest::newRow("en") << Language::English
                        << "A tear-off calendar whose day flips, beside a landscape where the sun and the moon take turns";
    QTest::newRow("bg") << Language::Bulgarian
                        << QString::fromUtf8("Откъсвателен календар, чийто ден се сменя, до пейзаж, над който "
                                             "слънцето и луната се редуват");
}

void TestAccessibility::animationIsDescribed()
{
    QFETCH(Language, language);
    QFETCH(QString, description);

    const Window w = Open(language);
    QAccessibleInterface* animation = QAccessible::queryAccessibleInterface(w.animation);
    QVERIFY(animation);
    QCOMPARE(animation->role(), QAccessible::Animation);
    QCOMPARE(animation->text(QAccessible::Description), description);
}

void TestAccessibility::fieldTextIsOneRunInTheWindowsLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("tag");
    QTest::newRow("en") << Language::English << "en";
    QTest::newRow("bg") << Language::Bulgarian << "bg";
}

// Screen readers take a field's text run by run, its attributes telling
// each run's language; a run that leaves out a character loses it from what
// they read, at the caret at the end of the text too.
void TestAccessibility::fieldTextIsOneRunInTheWindowsLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, tag);

    const Window w = Open(language);
    for (orvalen::platform::FieldEdit* field : {w.day, w.year, w.result}) {
        field->setText(QStringLiteral("1985"));
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(field)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 4);
        for (int offset = 0; offset <= 4; ++offset) {
            int start = -1;
            int end = -1;
            QCOMPARE(text->attributes(offset, &start, &end), QStringLiteral("language:%1;").arg(tag));
            QCOMPARE(start, 0);
            QCOMPARE(end, 4);
        }
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), QStringLiteral("1985"));
    }
}

// What assistive technology writes into a field is held to the field's
// typing limit, and changes it as typing does.
void TestAccessibility::fieldEditsByAssistiveTechnologyAreTyped()
{
    const Window w = Open(Language::English);
    QAccessibleInterface* day = QAccessible::queryAccessibleInterface(w.day);
    QAccessibleEditableTextInterface* editable = day->editableTextInterface();
    QVERIFY(editable);
    QVERIFY(day->state().editable);

    editable->insertText(0, QStringLiteral("123"));
    QCOMPARE(w.day->text(), QStringLiteral("12"));
    QCOMPARE(w.gauge->progress(), 10);
    editable->replaceText(0, 1, QStringLiteral("3"));
    QCOMPARE(w.day->text(), QStringLiteral("32"));
    editable->deleteText(1, 2);
    QCOMPARE(w.day->text(), QStringLiteral("3"));
    day->setText(QAccessible::Value, QStringLiteral("1234"));
    QCOMPARE(w.day->text(), QStringLiteral("12"));
    QCOMPARE(day->text(QAccessible::Value), QStringLiteral("12"));
}

// Magnifiers and screen readers that show the text ask where a character is.
void TestAccessibility::fieldCharactersAreWhereTheyAreDrawn()
{
    const Window w = Open(Language::English);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.result->setText(QStringLiteral("Wednesday"));
    w.result->setCursorPosition(0);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w.result)->textInterface();
    const QRect field(w.result->mapToGlobal(QPoint(0, 0)), w.result->size());
    int previousRight = field.left();
    for (int offset = 0; offset < 5; ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(field.contains(character), qPrintable(QStringLiteral("character %1").arg(offset)));
        QVERIFY(character.width() > 0);
        QVERIFY(character.left() >= previousRight - 1);
        previousRight = character.right();
        QCOMPARE(text->offsetAtPoint(character.center()), offset);
    }
    QCOMPARE(text->characterRect(9), QRect());
}

// An announcement is for the screen reader alone: the window looks the same
// and the focus stays where it was.
void TestAccessibility::announcingChangesNothingOnScreen()
{
    const Window w = Open(Language::English);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.window->activateWindow();
    w.day->setText(QStringLiteral("15"));
    w.month->setText(QStringLiteral("3"));
    w.year->setText(QStringLiteral("1985"));
    // The window as the result leaves it, but never announced.
    w.result->setText(QStringLiteral("Friday"));
    w.gauge->setProgress(100);
    w.year->setFocus();
    // Nothing else may move between the two pictures.
    w.animation->stop();
    QApplication::setCursorFlashTime(0);
    const QImage before = w.window->grab().toImage();

    QSignalSpy pressed(w.compute, &QPushButton::clicked);
    QTest::keyClick(w.year, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(pressed.count(), 1);
    QTRY_VERIFY(!w.compute->isDown());
    QCOMPARE(w.result->text(), QStringLiteral("Friday"));
    QCOMPARE(QApplication::focusWidget(), w.year);
    QCOMPARE(w.window->grab().toImage(), before);
}

// A screen reader listening asks for the interfaces of widgets still being
// built; the controls and the widgets given a role are ours all the same.
void TestAccessibility::oursWhereAScreenReaderAskedEarly()
{
    // As under a screen reader: offscreen, Qt's accessibility is not on of
    // itself.
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    const auto restore = qScopeGuard([wasActive] { QAccessible::setActive(wasActive); });
    const Window w = Open(Language::English);
    auto* announcer = w.window->findChild<orvalen::platform::Announcer*>();
    QVERIFY(announcer);
    auto* notification = announcer->findChild<QWidget*>();
    QVERIFY(notification);
    const std::pair<QWidget*, QAccessible::Role> expected[] = {
        {w.day, QAccessible::EditableText}, {w.gauge, QAccessible::ProgressBar},
        {w.animation, QAccessible::Animation}, {announcer, QAccessible::StatusBar},
        {notification, QAccessible::Notification}};
    for (const auto& [widget, role] : expected) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(interface);
        QVERIFY2(dynamic_cast<orvalen::platform::AccessibleShownWidget*>(interface), widget->metaObject()->className());
        QCOMPARE(interface->role(), role);
    }
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
