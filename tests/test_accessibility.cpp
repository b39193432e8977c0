// What a screen reader learns from the windows, read through QAccessible the
// way Qt's platform bridges (AT-SPI, UI Automation) read it. A bridge of
// this test's own records every accessibility event the program sends.

#include "AnimationControl.h"
#include "AppForm.h"
#include "Application.h"
#include "BulAppForm.h"
#include "FieldEdit.h"
#include "Lang.h"
#include "ModalBoxWatcher.h"
#include "PieGauge.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtPlugin>

#include <memory>
#include <vector>

using orvalen::Language;
using orvalen::WeekdayWindow;

Q_DECLARE_METATYPE(orvalen::Language)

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
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "RecordingBridge.json")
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

const QString kClip = QStringLiteral(ORVALEN_CLIP_PATH);

struct Window {
    std::unique_ptr<WeekdayWindow> window;
    orvalen::platform::FieldEdit* day = nullptr;
    orvalen::platform::FieldEdit* month = nullptr;
    orvalen::platform::FieldEdit* year = nullptr;
    orvalen::platform::FieldEdit* result = nullptr;
    QPushButton* compute = nullptr;
    orvalen::platform::PieGauge* gauge = nullptr;
    orvalen::platform::AnimationControl* animation = nullptr;
};

Window Open(Language language)
{
    ModalBoxWatcher greeting;
    if (language == Language::English) {
        auto* form = new TForm1(nullptr, kClip);
        return {std::unique_ptr<WeekdayWindow>(form), form->Edit1, form->Edit2, form->Edit3, form->Edit4,
                form->Button1, form->Gauge1, form->Animate1};
    }
    auto* form = new TForm3(nullptr, kClip);
    return {std::unique_ptr<WeekdayWindow>(form), form->Edit5, form->Edit6, form->Edit7, form->Edit8,
            form->Button4, form->Gauge2, form->Animate2};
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
    void animationIsDescribed_data();
    void animationIsDescribed();
    void languageChoicesAreInTheirGroup();
    void newResultIsAnnounced_data();
    void newResultIsAnnounced();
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
    QAccessibleValueInterface* value = gauge->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    QCOMPARE(value->currentValue().toInt(), 0);
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("0%"));

    // Each step the gauge takes is told as it happens.
    QTest::keyClicks(w.day, QStringLiteral("15"));
    QTest::keyClicks(w.month, QStringLiteral("3"));
    QCOMPARE(value->currentValue().toInt(), 30);
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("30%"));
    QList<int> told;
    for (const Event& event : EventsOf(w.gauge, QAccessible::ValueChanged))
        told << event.value.toInt();
    QCOMPARE(told, (QList<int>{10, 20, 30}));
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

// Screen readers name a choice together with the group it is in.
void TestAccessibility::languageChoicesAreInTheirGroup()
{
    std::unique_ptr<TForm2> window(new TForm2());
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(window->RadioGroup1);
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Choose Language"));
    for (QRadioButton* choice : {window->RadioButton1, window->RadioButton2}) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(choice);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::RadioButton);
        QAccessibleInterface* parent = button->parent();
        QVERIFY(parent);
        QCOMPARE(parent->object(), window->RadioGroup1);
        QVERIFY(group->indexOfChild(button) >= 0);
    }
    Form2 = nullptr;
}

void TestAccessibility::newResultIsAnnounced_data()
{
    gaugeIsAProgressIndicator_data();
}

// Qt tells of the result field's new text by itself (an insertion, then an
// update for each later result, the same text included). Screen readers
// speak such changes only in the focused control; after a click that is
// the compute button, which therefore tells of each result it gives by a
// change of its description.
void TestAccessibility::newResultIsAnnounced()
{
    QFETCH(Language, language);

    const Window w = Open(language);
    w.day->setText(QStringLiteral("15"));
    w.month->setText(QStringLiteral("3"));
    w.year->setText(QStringLiteral("1985"));
    const QString result = language == Language::English ? QStringLiteral("Friday") : QString::fromUtf8("Петък");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(w.compute);
    QVERIFY(button);

    for (int press = 1; press <= 2; ++press) {
        Recorded().clear();
        QTest::mouseClick(w.compute, Qt::LeftButton);
        QCOMPARE(w.result->text(), result);
        const auto text = EventsOf(w.result, press == 1 ? QAccessible::TextInserted : QAccessible::TextUpdated);
        QCOMPARE(text.size(), std::size_t(1));
        QCOMPARE(text.front().inserted, result);
        QCOMPARE(EventsOf(w.compute, QAccessible::DescriptionChanged).size(), std::size_t(1));
        QCOMPARE(button->text(QAccessible::Description), result);
        QCOMPARE(EventsOf(w.gauge, QAccessible::ValueChanged).size(), std::size_t(press == 1 ? 1 : 0));
    }

    // Once the fields are emptied the button describes no result.
    Recorded().clear();
    QTest::mouseClick(w.day, Qt::LeftButton);
    QCOMPARE(button->text(QAccessible::Description), QString());
    QCOMPARE(EventsOf(w.compute, QAccessible::DescriptionChanged).size(), std::size_t(1));
}

int main(int argc, char** argv)
{
    orvalen::platform::Application app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
