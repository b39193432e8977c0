// Our interfaces for Qt's labels and buttons, for our own controls and for
// the widgets given a role, held against the interfaces Qt itself makes for
// the same widgets: every widget of every window and of the message boxes,
// and small fixtures of what the windows lack but Qt's boxes and other
// programs have (a three-state check box, a button with a menu, a read-only
// field, ...). Screen readers must find both alike in all they ask, but for
// the differences made on purpose, each named in kDeliberate with its reason.
// Qt's interface for a widget is the one QAccessible makes while our factory
// stands aside (see InterfaceComparison.h).
//
// The fields' text at, before and after an offset is left out: Qt 6.4's own
// answer loops for ever on many short texts (test_text_queries has ours).

#include "platform/accessibility/Announcer.h"
#include "platform/application/Application.h"
#include "platform/application/MessageBoxes.h"
#include "platform/controls/AnimationControl.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PieGauge.h"
#include "tests/support/InterfaceComparison.h"
#include "tests/support/ModalBoxWatcher.h"
#include "ui/forms/AboutBg.h"
#include "ui/forms/AboutEn.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"
#include "ui/forms/Lang.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMovie>
#include <QPainter>
#include <QPicture>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using orvalen::platform::FieldEdit;

namespace {

// The build must define ORVALEN_CLIP_PATH as a quoted string literal, since QStringLiteral takes
// nothing else. Both weekday windows get this same path.
const QString kClip = QStringLiteral(ORVALEN_CLIP_PATH);

// Subclasses of T count too, and a null widget gives false, because qobject_cast passes null
// through. IsAnnouncement relies on that for widgets without a parent. An instance such as
// Is<FieldEdit> also serves directly as the predicate of a kDeliberate entry.
template <typename T>
bool Is(const QWidget* widget)
{
    return qobject_cast<const T*>(widget) != nullptr;
}

// Shared by OursExpected and the "Window" against "Client" entry of kDeliberate, so that the
// widgets expected to have our interface and those allowed the other role stay the same set.
bool IsWindowGivenARole(const QWidget* widget)
{
    return Is<orvalen::WeekdayWindow>(widget) || Is<TForm2>(widget);
}

bool IsPanel(const QWidget* widget)
{
    // The meta-object is compared exactly. A qobject_cast to QFrame would also accept every
    // QLabel, as QLabel derives from QFrame, and the "Pane" role would then be allowed for labels
    // too.
    return widget->metaObject() == &QFrame::staticMetaObject;
}

// Covers both our About windows and the message boxes. A label inside either is matched through
// its window by IsLineOfAnAlert.
bool IsAlert(const QWidget* widget)
{
    return Is<orvalen::AboutWindow>(widget) || Is<QMessageBox>(widget);
}

// Labels that label the alert they are in, for Orca 43.
bool IsLineOfAnAlert(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    // A label with a buddy already labels that field, and an empty one has no line to give, so
    // neither counts. The window is looked up through window(), so a label nested deeper inside
    // the alert still counts.
    return label && !label->buddy() && !label->text().isEmpty()
        && IsAlert(label->window());
}

bool IsAnnouncement(const QWidget* widget)
{
    // Only direct children of an Announcer match; a widget one level deeper does not.
    return Is<orvalen::platform::Announcer>(widget->parentWidget());
}

bool ShowsAPicture(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    // A label showing a text or a QPicture has a null pixmap and is left out, so the place entry
    // in kDeliberate does not excuse a difference there.
    return label && !label->pixmap().isNull();
}

// The widgets ours are made for; Qt's own answer for the others on both sides.
bool OursExpected(const QWidget* widget)
{
    // A plain QLineEdit is not in this list: where a fixture uses one as a buddy, Qt's answer is
    // expected on both sides. Add a widget class here when the factory starts to serve it.
    return Is<QLabel>(widget) || Is<QPushButton>(widget) || Is<QCheckBox>(widget) || Is<QRadioButton>(widget)
        || Is<FieldEdit>(widget) || Is<orvalen::platform::PieGauge>(widget)
        || Is<orvalen::platform::AnimationControl>(widget) || IsWindowGivenARole(widget)
        || IsAlert(widget) || IsPanel(widget) || Is<orvalen::platform::Announcer>(widget)
        || IsAnnouncement(widget);
}

// What ours tell otherwise than Qt's, on purpose. The comparison of the
// windows fails on an entry none of them needs.
const Deliberate kDeliberate[] = {
    {"any widget", [](const QWidget*) { return true; }, "state invisible",
     [](const QWidget* widget, const QString& ours, const QString& qts) {
         // Allowed only in one direction, ours "no" and Qt's "yes", and only while the window
         // itself is not visible. isVisibleTo asks whether the widget would appear once its window
         // is shown, so a widget hidden by itself or by a hidden parent gives false, and both
         // sides must then agree that it is invisible.
         return ours == u"no" && qts == u"yes" && !widget->isWindow() && widget->isVisibleTo(widget->window())
             && !widget->window()->isVisible();
     },
     "the visibility mend: visible while its window is not shown yet, unless hidden itself (AccessibleQtWidgets.h)"},
    {"the language and weekday windows", IsWindowGivenARole, "role",
     [](const QWidget*, const QString& ours, const QString& qts) { return ours == u"Window" && qts == u"Client"; },
     "Qt's \"client\" is an AT-SPI filler, not a window (AccessibleFactory.h)"},
    {"the panels", IsPanel, "role",
     [](const QWidget*, const QString& ours, const QString& qts) { return ours == u"Pane" && qts == u"Border"; },
     "Qt's \"border\" reads as a window of its own, whose focus events Orca drops (AccessibleFactory.h)"},
    {"the About windows", Is<orvalen::AboutWindow>, "role",
     [](const QWidget*, const QString& ours, const QString& qts) {
         return ours == u"AlertMessage" && qts == u"Client";
     },
     "an alert's texts are read as it opens, as of Qt's own About box (AboutWindow.cpp)"},
    {"the About windows", Is<orvalen::AboutWindow>, "text Description",
     [](const QWidget*, const QString& ours, const QString& qts) { return !ours.isEmpty() && qts.isEmpty(); },
     "Orca 48 reads an alert's description: its lines (AccessibleFactory.cpp)"},
    {"the lines of an alert", IsLineOfAnAlert, "relations", nullptr,
     "each labels its alert, so that Orca 43 reads the description alone (AccessibleAlert.h)"},
    {"the alerts", IsAlert, "interfaces",
     [](const QWidget*, const QString& ours, const QString& qts) {
         // Ours offer a text besides what Qt's offer.
         QStringList kept = ours.split(QStringLiteral(", "));
         // Exactly one "text" must be ours alone, and the rest must equal Qt's list in the same
         // order. With ours "a, text, b" and Qt's "a, b", removeAll returns 1 and the remainder
         // joins to "a, b", which passes. A second "text", or any other extra interface, fails.
         return kept.removeAll(QStringLiteral("text")) == 1 && kept.join(QStringLiteral(", ")) == qts;
     },
     "its description also as a text, which Orca 51 reads where it leaves the description out (AccessibleAlert.h)"},
    {"the alerts", IsAlert, "text: *", nullptr, "the text is the description (AccessibleAlert.h)"},
    {"the gauge", Is<orvalen::platform::PieGauge>, "role",
     [](const QWidget*, const QString& ours, const QString& qts) { return ours == u"ProgressBar" && qts == u"Client"; },
     "a progress bar, as Qt's own (PieGauge.cpp)"},
    {"the gauge", Is<orvalen::platform::PieGauge>, "state readOnly",
     [](const QWidget*, const QString& ours, const QString&) { return ours == u"yes"; }, "as Qt's progress bar"},
    {"the gauge", Is<orvalen::platform::PieGauge>, "text Value", nullptr, "the percentage it shows"},
    {"the gauge", Is<orvalen::platform::PieGauge>, "interfaces", nullptr, "its value, 0 to 100"},
    {"the gauge", Is<orvalen::platform::PieGauge>, "value: *", nullptr, "its value, 0 to 100"},
    {"the animation", Is<orvalen::platform::AnimationControl>, "role",
     [](const QWidget*, const QString& ours, const QString& qts) { return ours == u"Animation" && qts == u"Client"; },
     "a moving picture (AnimationControl.cpp)"},
    {"the announcer", Is<orvalen::platform::Announcer>, "role",
     [](const QWidget*, const QString& ours, const QString& qts) { return ours == u"StatusBar" && qts == u"Client"; },
     "a status bar, whose notifications screen readers speak as they are (Announcer.h)"},
    {"the announcer's notification", IsAnnouncement, "role",
     [](const QWidget*, const QString& ours, const QString& qts) {
         return ours == u"Notification" && qts == u"Client";
     },
     "spoken as it appears, wherever the focus is (Announcer.h)"},
    {"labels showing a picture", ShowsAPicture, "image: place",
     [](const QWidget* widget, const QString& ours, const QString&) {
         // The cast is unchecked and relies on the entry's predicate: ShowsAPicture accepts
         // nothing but QLabels.
         const auto* label = static_cast<const QLabel*>(widget);
         // The size expected is the pixmap's own, not the label's, and the origin is the label's
         // corner in screen coordinates.
         return ours == Place(label->pixmap().size(), label->mapToGlobal(QPoint(0, 0)));
     },
     "at the label's top left, where Qt's counts the label's place twice (AccessibleQtWidgets.cpp)"},
    {"the fields", Is<FieldEdit>, "text: attributes", nullptr,
     "one run over the whole text, in the window's language: Orca reads Qt's empty run one character short "
     "(AccessibleFieldEdit.h)"},
};

// Called from the fixtures' functions and not while the table is initialised, because a QPixmap
// needs the application object to exist. A new pixmap's content is undefined until it is filled.
QPixmap SmallPicture()
{
    QPixmap picture(12, 8);
    picture.fill(Qt::darkCyan);
    return picture;
}

template <typename T>
T* Only(QWidget* window)
{
    // Takes the first T found at any depth and gives null when there is none. A change function
    // that uses it without a check therefore needs a build that made one T, and no second T that
    // could be found instead.
    return window->findChild<T*>();
}

// A few widgets on a window of their own; `change`, if any, is made after
// our interfaces for them are. Qt reads `aspect` as `value` of one of them:
// what the fixture is there for.
struct Fixture {
    // Becomes the name of the test's data row, so it should be unique to tell failures apart.
    const char* name;
    // Makes the widgets as children of the window, which owns them and deletes them at the end of
    // the row.
    void (*build)(QWidget* window);
    // Null when the fixture is read only as it was built.
    void (*change)(QWidget* window);
    const char* aspect;
    // Looked for in Qt's readings, not in ours, and it is enough that one widget of the fixture
    // gives it. This proves that the fixture really brings about the case it is named for.
    const char* value;
};

// The lambdas capture nothing, so they convert to the plain function pointers of Fixture. What a
// change needs it must find again through the window it is given.
const Fixture kFixtures[] = {
    {"label naming its field by a mnemonic",
     [](QWidget* w) { (new QLabel(QStringLiteral("&Day"), w))->setBuddy(new FieldEdit(w)); }, nullptr,
     "text Name", "Day"},
    {"label with ampersands",
     [](QWidget* w) { (new QLabel(QStringLiteral("Fish && &chips &"), w))->setBuddy(new QLineEdit(w)); }, nullptr,
     "text Name", "Fish & chips &"},
    {"label given a picture once read", [](QWidget* w) { new QLabel(QStringLiteral("Logo"), w); },
     [](QWidget* w) { Only<QLabel>(w)->setPixmap(SmallPicture()); }, "role", "Graphic"},
    {"label given a drawing once read", [](QWidget* w) { new QLabel(QStringLiteral("Logo"), w); },
     [](QWidget* w) {
         QPicture drawing;
         // The temporary painter is destroyed at the end of this statement, which ends the
         // painting. The drawing is thus complete before the label takes it.
         QPainter(&drawing).drawLine(0, 0, 10, 10);
         Only<QLabel>(w)->setPicture(drawing);
     },
     "role", "Graphic"},
    {"label given a movie once read", [](QWidget* w) { new QLabel(QStringLiteral("Clip"), w); },
     [](QWidget* w) { Only<QLabel>(w)->setMovie(new QMovie(w)); }, "role", "Animation"},
    {"picture label given a text once read", [](QWidget* w) { (new QLabel(w))->setPixmap(SmallPicture()); },
     [](QWidget* w) { Only<QLabel>(w)->setText(QStringLiteral("Logo")); }, "role", "StaticText"},
    {"rich-text label", [](QWidget* w) { new QLabel(QStringLiteral("<b>Bold</b> &amp; plain"), w); }, nullptr,
     "text Name", "Bold & plain"},
    {"label with a tooltip and help",
     [](QWidget* w) {
         auto* label = new QLabel(QStringLiteral("Tip"), w);
         // Qt gives the tooltip as the description when no accessible description is set, and the
         // "What's this" text as the help, so the two must not be mixed up.
         label->setToolTip(QStringLiteral("A tip"));
         label->setWhatsThis(QStringLiteral("Help"));
     },
     nullptr, "text Description", "A tip"},
    {"hidden label", [](QWidget* w) { (new QLabel(QStringLiteral("Gone"), w))->hide(); }, nullptr,
     "state invisible", "yes"},
    {"empty label, check box and radio button in a titled group",
     [](QWidget* w) {
         // The expected name is the group's title without its mnemonic mark: "&Options" reads as
         // "Options". The label and the check box in it have no text of their own.
         auto* group = new QGroupBox(QStringLiteral("&Options"), w);
         new QLabel(group);
         new QCheckBox(group);
         new QRadioButton(QStringLiteral("&One"), group);
     },
     nullptr, "text Name", "Options"},
    {"push button with a mnemonic", [](QWidget* w) { new QPushButton(QStringLiteral("&Result"), w); }, nullptr,
     "keys of Press", "[\"Alt+R\"]"},
    {"push button without one", [](QWidget* w) { new QPushButton(QStringLiteral("Plain"), w); }, nullptr,
     "keys of Press", "[\"\"]"},
    {"default push button", [](QWidget* w) { (new QPushButton(QStringLiteral("&OK"), w))->setDefault(true); },
     nullptr, "text Accelerator", "Enter"},
    {"push button named for screen readers",
     [](QWidget* w) { (new QPushButton(QStringLiteral("&X"), w))->setAccessibleName(QStringLiteral("Close")); },
     nullptr, "text Name", "Close"},
    {"disabled push button", [](QWidget* w) { (new QPushButton(QStringLiteral("&Off"), w))->setEnabled(false); },
     nullptr, "actions", "[]"},
    {"push button held down", [](QWidget* w) { (new QPushButton(QStringLiteral("&Down"), w))->setDown(true); },
     nullptr, "state pressed", "yes"},
    {"push button given a menu once read", [](QWidget* w) { new QPushButton(QStringLiteral("&More"), w); },
     [](QWidget* w) { Only<QPushButton>(w)->setMenu(new QMenu(w)); }, "role", "ButtonMenu"},
    {"push button losing its menu once read",
     [](QWidget* w) { (new QPushButton(QStringLiteral("&More"), w))->setMenu(new QMenu(w)); },
     [](QWidget* w) { Only<QPushButton>(w)->setMenu(nullptr); }, "state hasPopup", "no"},
    {"push button made checkable once read", [](QWidget* w) { new QPushButton(QStringLiteral("&Bold"), w); },
     [](QWidget* w) {
         // The order matters: setChecked does nothing on a button that is not checkable yet.
         Only<QPushButton>(w)->setCheckable(true);
         Only<QPushButton>(w)->setChecked(true);
     },
     "role", "CheckBox"},
    {"check box, checked", [](QWidget* w) { (new QCheckBox(QStringLiteral("&Bold"), w))->setChecked(true); },
     nullptr, "state checked", "yes"},
    {"three-state check box, partly checked once read", [](QWidget* w) { new QCheckBox(QStringLiteral("&All"), w); },
     [](QWidget* w) {
         Only<QCheckBox>(w)->setTristate(true);
         // A partly checked box also answers true to isChecked(), so the mixed state has to be
         // taken from checkState().
         Only<QCheckBox>(w)->setCheckState(Qt::PartiallyChecked);
     },
     "state checkStateMixed", "yes"},
    {"three-state check box, checked",
     [](QWidget* w) {
         auto* box = new QCheckBox(QStringLiteral("&All"), w);
         // The counterpart of the fixture above: a box that allows three states but is fully
         // checked must read as checked.
         box->setTristate(true);
         box->setCheckState(Qt::Checked);
     },
     nullptr, "state checked", "yes"},
    {"radio buttons",
     [](QWidget* w) {
         (new QRadioButton(QStringLiteral("&English"), w))->setChecked(true);
         // Radio buttons with the same parent exclude each other by default, so "English" stays
         // checked and this one unchecked, and both states are compared in one fixture.
         new QRadioButton(QStringLiteral("&Bulgarian"), w);
     },
     nullptr, "role", "RadioButton"},
    {"radio button excluding nothing once read", [](QWidget* w) { new QRadioButton(QStringLiteral("&Alone"), w); },
     [](QWidget* w) { Only<QRadioButton>(w)->setAutoExclusive(false); }, "role", "CheckBox"},
    {"field with a text", [](QWidget* w) { (new FieldEdit(w))->setText(QStringLiteral("1985")); }, nullptr,
     "text Value", "1985"},
    {"field made read-only once read", [](QWidget* w) { (new FieldEdit(w))->setText(QStringLiteral("Friday")); },
     [](QWidget* w) { Only<FieldEdit>(w)->setReadOnly(true); }, "state readOnly", "yes"},
    {"field with a placeholder", [](QWidget* w) { (new FieldEdit(w))->setPlaceholderText(QStringLiteral("Year")); },
     nullptr, "text Description", "Year"},
    {"field made a password field once read", [](QWidget* w) { (new FieldEdit(w))->setText(QStringLiteral("secret")); },
     [](QWidget* w) { Only<FieldEdit>(w)->setEchoMode(QLineEdit::Password); }, "state passwordEdit", "yes"},
    {"disabled field", [](QWidget* w) { (new FieldEdit(w))->setEnabled(false); }, nullptr, "state disabled", "yes"},
};

// Each difference on a line of its own (QTest cuts long messages short).
#define REPORT_MISFITS(comparison)                                                                           \
    do {                                                                                                    \
        for (const QString& misfit : (comparison).misfits)                                                  \
            qWarning("%s", qPrintable(misfit));                                                             \
        QVERIFY2((comparison).misfits.isEmpty(),                                                            \
                 qPrintable(QStringLiteral("%1 differences from Qt's").arg((comparison).misfits.size())));  \
    } while (false)

} // namespace

// The first test gathers all windows and boxes into one comparison, while the second makes a fresh
// window and a fresh comparison for each fixture.
class TestAccessibleInterfaces : public QObject {
    Q_OBJECT

private slots:
    void everyWindowAndBoxAsQtReadsIt();
    // Qt Test finds this by its "_data" suffix and runs it first, then calls fixturesAsQtReadsThem
    // once for each row it adds.
    void fixturesAsQtReadsThem_data();
    void fixturesAsQtReadsThem();
};

// The windows as the program opens them, each read while it is not shown
// yet (where the visibility mend shows) and once it is; the boxes while
// they are open.
void TestAccessibleInterfaces::everyWindowAndBoxAsQtReadsIt()
{
    // One object serves the whole test, because the checks at the end need the misfits, the count
    // and the needed entries of all windows together. An entry for the gauge, say, need be used by
    // only one of them.
    Comparison comparison(kDeliberate, OursExpected);
    int boxes = 0;
    const auto readBox = [&](const ModalBoxWatcher::Box&) {
        // Counted only when there is an active modal widget to read. The watchers count the boxes
        // they see, so the total checked below shows that each of those was also compared.
        if (QWidget* box = QApplication::activeModalWidget()) {
            comparison.compare(WidgetsOf(box));
            ++boxes;
        }
    };

    TForm2 languages; // shows itself
    comparison.compare(WidgetsOf(&languages));

    // The first round opens TForm1 and the second TForm3; each window is destroyed at the end of
    // its round.
    for (const bool english : {true, false}) {
        // Declared outside the block below so that it outlives the greeting's watcher, whose
        // handler reads it by reference.
        std::unique_ptr<orvalen::WeekdayWindow> window;
        {
            // The block ends this watcher before the one for the error box is made, so each counts
            // its own box only.
            ModalBoxWatcher greeting;
            greeting.setOnBox([&](const ModalBoxWatcher::Box& box) {
                readBox(box);
                comparison.compare(WidgetsOf(window.get())); // behind the greeting, not shown yet
            });
            if (english) {
                auto* form = new TForm1(nullptr, kClip);
                // The window must be stored before FormCreate runs: the greeting opens during that
                // call, and the handler then reads window.get(), which would still be null.
                window.reset(form);
                form->FormCreate();
            } else {
                auto* form = new TForm3(nullptr, kClip);
                // Stored before FormCreate for the same reason as in the other branch.
                window.reset(form);
                form->FormCreate();
            }
            QCOMPARE(greeting.count(), 1);
        }
        // Nothing here calls show(), so FormCreate has to have shown the window by now. Otherwise
        // the next comparison would repeat the reading of a hidden window.
        QVERIFY(window->isVisible());
        comparison.compare(WidgetsOf(window.get()));
        ModalBoxWatcher errors;
        // Set before ShowErrorBox is called, as the box opens within that call and its count is
        // checked right after.
        errors.setOnBox(readBox);
        orvalen::platform::ShowErrorBox(window.get(), QStringLiteral("Wrong date"));
        QCOMPARE(errors.count(), 1);
    }
    // Two rounds with one greeting and one error box each.
    QCOMPARE(boxes, 4);

    std::unique_ptr<orvalen::AboutWindow> abouts[] = {std::make_unique<TForm4>(), std::make_unique<TForm5>()};
    for (const auto& about : abouts) {
        comparison.compare(WidgetsOf(about.get()));
        // Unlike the windows above, these are shown by the test itself, between the reading while
        // hidden and the reading once visible.
        about->show();
        comparison.compare(WidgetsOf(about.get()));
    }

    // Leaves the function when there is a misfit, so the two checks below run only on a comparison
    // that found none.
    REPORT_MISFITS(comparison);
    // A comparison that read nothing would have no misfits either, so a minimum count keeps the
    // test from passing empty.
    QVERIFY(comparison.compared > 100);
    // Each difference allowed is one these windows really make.
    for (int i = 0; i < int(std::size(kDeliberate)); ++i)
        QVERIFY2(!kDeliberate[i].inForce || comparison.needed.contains(i),
                 qPrintable(QStringLiteral("never needed: %1, %2").arg(QLatin1String(kDeliberate[i].widgets),
                                                                       QLatin1String(kDeliberate[i].aspect))));
}

void TestAccessibleInterfaces::fixturesAsQtReadsThem_data()
{
    // A row carries only the index into kFixtures, as the function pointers of a fixture are not
    // types Qt Test knows. The column's name and type must match the QFETCH in the test.
    QTest::addColumn<int>("fixture");
    for (int i = 0; i < int(std::size(kFixtures)); ++i)
        QTest::newRow(kFixtures[i].name) << i;
}

void TestAccessibleInterfaces::fixturesAsQtReadsThem()
{
    QFETCH(int, fixture);
    const Fixture& f = kFixtures[fixture];

    QWidget window;
    window.resize(320, 240);
    f.build(&window);
    // Shown before the comparison, so the visibility entry of kDeliberate cannot apply here and
    // ours must agree with Qt's on "state invisible". A child hidden explicitly, as in "hidden
    // label", stays hidden.
    window.show();
    Comparison comparison(kDeliberate, OursExpected);
    // The lambda holds the fixture and the window by reference, and both outlive this call.
    // Without a change an empty std::function is passed instead of one that would call a null
    // pointer.
    comparison.compare(WidgetsOf(&window), f.change ? std::function<void()>([&] { f.change(&window); })
                                                    : std::function<void()>());
    REPORT_MISFITS(comparison);
    // No misfits means only that both sides agree, which they would also do if the fixture missed
    // its point. For "default push button", some widget must therefore really read as "text
    // Accelerator" with "Enter" in Qt's own interface.
    const bool shown = std::any_of(comparison.qtReadings.begin(), comparison.qtReadings.end(), [&](const Reading& r) {
        return r.value(QLatin1String(f.aspect)) == QString::fromUtf8(f.value);
    });
    QVERIFY2(shown, qPrintable(QStringLiteral("no widget Qt reads with %1 %2")
                                   .arg(QLatin1String(f.aspect), QLatin1String(f.value))));
}

int main(int argc, char** argv)
{
    // The application must exist before the first widget is made, and it is declared first so that
    // it is also destroyed last.
    orvalen::platform::Application app(argc, argv);
    TestAccessibleInterfaces test;
    // The result is the number of failed tests, so the process ends with 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessible_interfaces.moc"
