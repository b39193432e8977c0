// The About windows, opened the way the user opens them: from the About
// button of a weekday window of the same language.

#include "assets/AppIcon.h"
#include "platform/application/Application.h"
#include "platform/controls/FieldEdit.h"
#include "tests/support/ProgramIcon.h"
#include "tests/support/Languages.h"
#include "tests/support/ModalBoxWatcher.h"
#include "texts/Version.h"
#include "ui/forms/AboutBg.h"
#include "ui/forms/AboutEn.h"
#include "ui/forms/AppForm.h"
#include "ui/forms/BulAppForm.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using orvalen::AboutWindow;
using orvalen::Language;

namespace {

// Form4 is the English window and Form5 the Bulgarian one. The result is null while no About
// window of that language is remembered.
AboutWindow* Latest(Language language)
{
    return language == Language::Bulgarian ? static_cast<AboutWindow*>(Form5) : static_cast<AboutWindow*>(Form4);
}

// Form4 and Form5 remember one window apiece, so earlier ones still open can be reached only
// through the list of top-level widgets.
QList<AboutWindow*> AllAboutWindows()
{
    QList<AboutWindow*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<AboutWindow*>(window))
            windows << about;
    return windows;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb rgb)
{
    // Undoes the sRGB curve: a channel of 0 gives 0 and 255 gives 1, with a straight segment for
    // the darkest values.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The order of the arguments does not matter, as the lighter colour goes on top. Equal colours
// give 1, and black on white gives (1 + 0.05) / (0 + 0.05) = 21.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A palette of light text on dark faces, as dark desktop themes give.
QPalette DarkPalette()
{
    QPalette dark;
    for (auto [role, color] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, QColor(0x35, 0x35, 0x35)}, {QPalette::WindowText, Qt::white},
             {QPalette::Base, QColor(0x2a, 0x2a, 0x2a)}, {QPalette::Text, Qt::white},
             {QPalette::Button, QColor(0x35, 0x35, 0x35)}, {QPalette::ButtonText, Qt::white}})
        dark.setColor(role, color);
    return dark;
}

// Opens an About window directly, without a weekday window. Null means that the window returned is
// not the one the global remembers, so callers check the result before they use it.
AboutWindow* OpenAbout(Language language)
{
    AboutWindow* about = orvalen::OpenAboutWindow(language);
    return about == Latest(language) ? about : nullptr;
}

// The area of one of an About window's labels, drawn with the label and
// without it (the logo alone); both null when there is no such label.
struct LabelShots {
    QImage withLabel;
    QImage logoOnly;
};

// Grabs the panel and not the label, so that whatever lies under the label is in both pictures.
// The label is shown again before returning, which leaves the window as it was found.
LabelShots ShootLabel(AboutWindow* about, const QString& name)
{
    auto* label = about->Panel1->findChild<QLabel*>(name);
    if (!label)
        return {};
    // The geometry is in the parent's coordinates and is used as an area of the panel, which is
    // right while the label is a direct child of the panel; controls() checks that it is.
    const QRect area = label->geometry();
    LabelShots shots;
    shots.withLabel = about->Panel1->grab(area).toImage();
    label->hide();
    shots.logoOnly = about->Panel1->grab(area).toImage();
    label->show();
    return shots;
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also when the row has failed, so windows left by an
    // early return do not reach the next row.
    void cleanup();

    void window_data();
    void window();
    void controls_data();
    void controls();
    void labelsDrawnOverTheLogo_data();
    void labelsDrawnOverTheLogo();
    void readableUnderADarkPalette_data();
    void readableUnderADarkPalette();
    void logoStretchedToItsArea();
    void eachPressOpensAnotherClosedByItsOwnButton_data();
    void eachPressOpensAnotherClosedByItsOwnButton();
    void enterOnTheFocusedCloseButtonCloses_data();
    void enterOnTheFocusedCloseButtonCloses();
};

void TestAboutWindow::cleanup()
{
    // The program leaves them to its end; a test cleans up after itself.
    qDeleteAll(AllAboutWindows());
    // With both globals null, Latest() cannot hand the next row a window that has just been
    // deleted.
    Form4 = nullptr;
    Form5 = nullptr;
}

void TestAboutWindow::window_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("closeText");
    QTest::addColumn<QString>("className");

    // The two languages differ by one pixel in each direction, so a position cannot be copied from
    // one row to the other.
    QTest::newRow("en") << Language::English << QPoint(398, 256) << "About" << "&Close" << "TForm4";
    QTest::newRow("bg") << Language::Bulgarian << QPoint(397, 255) << "°Travimex°" << "&Затвори" << "TForm5";
}

void TestAboutWindow::window()
{
    QFETCH(Language, language);
    QFETCH(QPoint, position);
    QFETCH(QString, title);
    QFETCH(QString, closeText);
    QFETCH(QString, className);

    // Kept for the whole test: its button opens the About window, and its fields are used again
    // further down.
    const languages::Window weekday = languages::Open(language);
    QTest::mouseClick(weekday.about, Qt::LeftButton);
    AboutWindow* about = Latest(language);
    QVERIFY(about);
    QCOMPARE(about->metaObject()->className(), className);
    QCOMPARE(about->language(), language);
    QVERIFY(about->isVisible());
    QCOMPARE(about->pos(), position);
    // 290 x 225 outside a classic frame.
    QCOMPARE(about->size(), QSize(282, 198));
    QCOMPARE(about->windowTitle(), title);
    QCOMPARE(about->Button1->text(), closeText);
    QVERIFY(CarriesProgramIcon(about));
    // The button that opened it keeps its own text in both languages.
    QCOMPARE(weekday.about->text(), QStringLiteral("&About"));

    // No title-bar buttons: the close button is the only way out.
    const Qt::WindowFlags flags = about->windowFlags();
    // Without this hint Qt adds its default title-bar buttons to a window that asks for none, so
    // the missing flags checked next would not be enough by themselves.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowContextHelpButtonHint})
        QVERIFY2(!flags.testFlag(button), qPrintable(QString::number(button, 16)));

    // Modeless: the weekday window still computes while it is open.
    QVERIFY(!about->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // 15 March 1985 was a Friday, which gives the answer expected below in either language.
    weekday.day->setText(QStringLiteral("15"));
    weekday.month->setText(QStringLiteral("3"));
    weekday.year->setText(QStringLiteral("1985"));
    QTest::mouseClick(weekday.compute, Qt::LeftButton);
    QCOMPARE(weekday.result->text(),
             language == Language::English ? QStringLiteral("Friday") : QStringLiteral("Петък"));
    QVERIFY(about->isVisible());
}

void TestAboutWindow::controls_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    // Positions are relative to the parent, which is the panel for labels and the window for
    // Button1. The panel starts at (0, 0), so the two sets of coordinates coincide.
    const Language en = Language::English;
    const Language bg = Language::Bulgarian;
    QTest::newRow("en product") << en << "ProductName" << QRect(88, 16, 160, 18) << "Orvalen" << 16 << false;
    QTest::newRow("en version") << en << "Version" << QRect(88, 40, 99, 17) << "Version " ORVALEN_VERSION << 15 << false;
    QTest::newRow("en maker") << en << "Copyright" << QRect(80, 112, 121, 22) << "°Travimex°" << 19 << true;
    QTest::newRow("en credit") << en << "Label1" << QRect(16, 136, 245, 15) << "Mila Dragneva - Fn: 1742" << 12
                               << false;
    QTest::newRow("en close") << en << "Button1" << QRect(96, 168, 89, 25) << "&Close" << 11 << false;
    QTest::newRow("bg product") << bg << "ProductName" << QRect(88, 16, 140, 18) << "Orvalen" << 16 << false;
    QTest::newRow("bg version") << bg << "Version" << QRect(88, 40, 100, 18) << "Версия " ORVALEN_VERSION << 16 << false;
    QTest::newRow("bg maker") << bg << "Copyright" << QRect(80, 112, 121, 22) << "°Travimex°" << 19 << true;
    QTest::newRow("bg credit") << bg << "Label1" << QRect(16, 136, 245, 15) << "Мила Драгнева - Фн: 1742" << 12
                               << false;
    QTest::newRow("bg close") << bg << "Button1" << QRect(96, 168, 89, 25) << "&Затвори" << 11 << false;
}

void TestAboutWindow::controls()
{
    QFETCH(Language, language);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    AboutWindow* about = OpenAbout(language);
    QVERIFY(about);
    QCOMPARE(about->Panel1->parentWidget(), about);
    QCOMPARE(about->Panel1->geometry(), QRect(0, 0, 281, 161));

    // Looks the control up by object name at any depth, so the name column must equal the
    // objectName set on the widget, and the parent has to be checked separately.
    auto* control = about->findChild<QWidget*>(name);
    QVERIFY(control);
    // The close button sits on the window, the labels on the panel.
    QCOMPARE(control->parentWidget(), name == u"Button1" ? static_cast<QWidget*>(about) : about->Panel1);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().pixelSize(), pixels);
    QCOMPARE(control->font().bold(), bold);
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton*>(control)->text(), text);
}

void TestAboutWindow::labelsDrawnOverTheLogo_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");
    // Two languages by four labels give eight rows, tagged like "en ProductName" or "bg Label1".
    for (Language language : {Language::English, Language::Bulgarian})
        for (const char* name : {"ProductName", "Version", "Copyright", "Label1"})
            QTest::addRow("%s %s", language == Language::English ? "en" : "bg", name) << language << name;
}

void TestAboutWindow::labelsDrawnOverTheLogo()
{
    QFETCH(Language, language);
    QFETCH(QString, name);

    AboutWindow* about = OpenAbout(language);
    QVERIFY(about);
    const LabelShots shots = ShootLabel(about, name);
    QVERIFY(!shots.withLabel.isNull());
    const QImage& withLabel = shots.withLabel;
    const QImage& logoOnly = shots.logoOnly;
    // The loop below reads both pictures at the same coordinates, so they must be equally large.
    QCOMPARE(withLabel.size(), logoOnly.size());

    // Counts the pixels that differ between the two pictures; a comparison adds 1 when it is true
    // and 0 when it is false.
    int changed = 0;
    for (int y = 0; y < withLabel.height(); ++y)
        for (int x = 0; x < withLabel.width(); ++x)
            changed += withLabel.pixel(x, y) != logoOnly.pixel(x, y);
    const int all = withLabel.width() * withLabel.height();
    // Its text shows above the picture, and only its text: a background of
    // its own would cover the picture across the whole area.
    QVERIFY2(changed > 0, "the label is hidden behind the picture");
    // Half the area is the limit. For the credit label, 245 x 15 = 3675 pixels at a scale of 1, so
    // fewer than 1837 may change; an opaque background would change far more.
    QVERIFY2(changed < all / 2, qPrintable(QStringLiteral("%1 of %2 pixels covered").arg(changed).arg(all)));
}

void TestAboutWindow::readableUnderADarkPalette_data()
{
    // The same eight rows serve both tests, because both look at the same labels.
    labelsDrawnOverTheLogo_data();
}

// The labels lie on the fixed, light logo, so their text keeps a fixed dark
// colour whatever the palette; the rest of the window follows the palette.
void TestAboutWindow::readableUnderADarkPalette()
{
    QFETCH(Language, language);
    QFETCH(QString, name);

    const QPalette original = QApplication::palette();
    // The palette belongs to the whole application, so it is set before the window is made, and
    // the window is built under it.
    QApplication::setPalette(DarkPalette());
    // A failed check returns from the test at once. The guard puts the old palette back on that
    // path too, so later tests do not run with the dark one.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    AboutWindow* about = OpenAbout(language);
    QVERIFY(about);
    const LabelShots shots = ShootLabel(about, name);
    QVERIFY(!shots.withLabel.isNull());
    const QImage& withLabel = shots.withLabel;
    const QImage& logoOnly = shots.logoOnly;

    // The text's own pixels: those the label changes most.
    struct Ink {
        int change;
        double contrast;
    };
    // One entry for each pixel the label changes. The change is the sum over the three channels,
    // from 1 to 765, and the contrast is measured against the logo pixel in the same place.
    std::vector<Ink> ink;
    for (int y = 0; y < withLabel.height(); ++y) {
        for (int x = 0; x < withLabel.width(); ++x) {
            const QRgb text = withLabel.pixel(x, y);
            const QRgb logo = logoOnly.pixel(x, y);
            const int change = std::abs(qRed(text) - qRed(logo)) + std::abs(qGreen(text) - qGreen(logo))
                + std::abs(qBlue(text) - qBlue(logo));
            if (change > 0)
                ink.push_back({change, Contrast(text, logo)});
        }
    }
    // Keeps the steps below off an empty list: the smallest size that passes is 21, which leaves
    // 21 / 4 = 5 entries and a median at index 2.
    QVERIFY(ink.size() > 20);
    // Smoothed glyph edges blend into the logo and have low contrast even when the text is
    // readable. Sorting by change and keeping the top quarter leaves mostly the solid strokes.
    std::sort(ink.begin(), ink.end(), [](const Ink& a, const Ink& b) { return a.change > b.change; });
    ink.resize(ink.size() / 4);
    std::sort(ink.begin(), ink.end(), [](const Ink& a, const Ink& b) { return a.contrast < b.contrast; });
    // A median lets a few odd pixels pass, where a minimum would fail on a single one. For an even
    // count this is the upper of the two middle entries.
    const double median = ink[ink.size() / 2].contrast;
    // WCAG's minimum for normal text.
    QVERIFY2(median >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(median, 0, 'f', 2)));

    // Off the picture, the window and its button follow the palette.
    const QImage window = about->grab().toImage();
    // In a window of 282 x 198 this is the point (279, 195), below the panel, which ends at y =
    // 161, and to the right of and below the button, so plain window background is sampled. The
    // window is expected to paint it in the Button colour, not the Window one.
    QCOMPARE(window.pixelColor(about->width() - 3, about->height() - 3), DarkPalette().color(QPalette::Button));
    // Asks for the role the button draws its text with, which the dark palette makes white.
    QCOMPARE(about->Button1->palette().color(about->Button1->foregroundRole()), QColor(Qt::white));
}

void TestAboutWindow::logoStretchedToItsArea()
{
    AboutWindow* about = OpenAbout(Language::English);
    QVERIFY(about);
    QCOMPARE(about->ProgramIcon->parentWidget(), about->Panel1);
    // Leaves an even margin of 8 pixels inside the panel: 8 + 265 + 8 = 281 across and 8 + 145 + 8
    // = 161 down.
    QCOMPARE(about->ProgramIcon->geometry(), QRect(8, 8, 265, 145));

    const QPixmap logo = orvalen::LogoPicture();
    // The picture is about 1.34 times as wide as high and the area about 1.83 times, so drawing it
    // with its proportions kept would not match the stretched copy below.
    QCOMPARE(logo.size(), QSize(454, 340));
    // Stretched, not cropped or centred: the whole picture fills the area,
    // so the corners of what is drawn are the corners of the picture.
    const QImage shown = about->ProgramIcon->grab().toImage();
    const QImage expected = logo.scaled(265, 145, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    QCOMPARE(shown.size(), expected.size());
    // Allows each channel to be off by up to 8, because the window may scale the picture by
    // another route than scaled() and round differently.
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
            && std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += !close(shown.pixel(x, y), expected.pixel(x, y));
    // No pixel may fall outside the tolerance, not even at the edges, where a picture shifted or
    // cropped by a little shows first.
    QCOMPARE(differing, 0);
}

void TestAboutWindow::eachPressOpensAnotherClosedByItsOwnButton_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("en") << Language::English << QPoint(398, 256);
    QTest::newRow("bg") << Language::Bulgarian << QPoint(397, 255);
}

void TestAboutWindow::eachPressOpensAnotherClosedByItsOwnButton()
{
    QFETCH(Language, language);
    QFETCH(QPoint, position);

    const languages::Window weekday = languages::Open(language);
    // Guarded pointers turn null when their window is deleted, which is how the loop below tells a
    // closed window from an open one.
    QList<QPointer<AboutWindow>> opened;
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(weekday.about, Qt::LeftButton);
        QVERIFY(Latest(language));
        // A press that merely raised the existing window would leave Latest() unchanged and fail
        // here on the second press.
        QVERIFY(!opened.contains(Latest(language)));
        opened << Latest(language);
    }
    QCOMPARE(AllAboutWindows().size(), 3);
    for (const QPointer<AboutWindow>& about : opened) {
        QVERIFY(about->isVisible());
        QCOMPARE(about->pos(), position);
        QCOMPARE(about->language(), language);
    }

    // Closing the middle one leaves the others open. A closed one is gone
    // once the event loop disposes of it, and the latest is remembered only
    // while it is open.
    QList<bool> open{true, true, true};
    // Index 1 goes first and the remembered window is still the last one, index 2. Closing index 2
    // then makes Latest() null although index 0 is still open: the memory does not fall back to an
    // older window.
    for (int closing : {1, 2, 0}) {
        QTest::mouseClick(opened[closing]->Button1, Qt::LeftButton);
        // No event loop runs between the clicks, so the deferred deletions are delivered by hand.
        // They have to be asked for by type, as processEvents() leaves them waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open[closing] = false;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(!opened[i].isNull(), open[i]);
            if (open[i])
                QVERIFY(opened[i]->isVisible());
        }
        QCOMPARE(Latest(language), open[2] ? opened[2].data() : nullptr);
    }
    QCOMPARE(AllAboutWindows().size(), 0);
    // Closing the About windows must not take the weekday window with them.
    QVERIFY(weekday.window->isVisible());
}

void TestAboutWindow::enterOnTheFocusedCloseButtonCloses_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("key");
    // The two Enter keys have different codes in Qt, so each row covers one of them: Key_Return on
    // the main block and Key_Enter on the keypad.
    QTest::newRow("en, Enter") << Language::English << int(Qt::Key_Return);
    QTest::newRow("bg, keypad Enter") << Language::Bulgarian << int(Qt::Key_Enter);
}

void TestAboutWindow::enterOnTheFocusedCloseButtonCloses()
{
    QFETCH(Language, language);
    QFETCH(int, key);

    const languages::Window weekday = languages::Open(language);
    QTest::mouseClick(weekday.about, Qt::LeftButton);
    // A guarded pointer, because the window is expected to be deleted before the last checks read
    // it.
    QPointer<AboutWindow> about = Latest(language);
    QVERIFY(about);
    about->Button1->setFocus();
    // The keypad key is sent with the keypad modifier, as a real keyboard does, so a handler that
    // accepts Enter only without modifiers would fail here.
    QTest::keyClick(about->Button1, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(about.isNull());
    QVERIFY(weekday.window->isVisible());
}

int main(int argc, char** argv)
{
    // Must exist before any widget is made, so it comes first and outlives the test object. The
    // program's own application class is used, so the windows run under it as they do in the
    // program.
    orvalen::platform::Application app(argc, argv);
    TestAboutWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_about_window.moc"
