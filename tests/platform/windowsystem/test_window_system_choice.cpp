// Which platform the windows are asked to go through, from what the session
// and the command line name; and how Qt's reports of a platform it could not
// start are read.

#include "platform/windowsystem/unix/WindowSystemChoice.h"
#include "platform/windowsystem/unix/WindowSystemFailure.h"

#include <QTest>

using orvalen::platform::ChooseWindowSystem;
using orvalen::platform::DisplaySettings;
using orvalen::platform::ExplainFallback;
using orvalen::platform::PlatformAttempt;
using orvalen::platform::PlatformsForQt;
using orvalen::platform::ReadPlatformAttempt;
using orvalen::platform::RequestedPlatforms;
using orvalen::platform::StartedForReadingAlone;

// Checks, on strings alone, how a display is chosen and how a failed start is put into words.
// Settings go through ChooseWindowSystem, whose choice PlatformsForQt turns into the list Qt is
// given; failed attempts are read from Qt's messages or from the requested list, and
// ExplainFallback makes a line of them. Each _data method fills the table for the test of the same
// name. Rows hold QString, converted to std::string for the call and back for the comparison.
class WindowSystemChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void platformsForQt_data();
    void platformsForQt();
    void startedForReadingAlone_data();
    void startedForReadingAlone();
    void qtReportsRead_data();
    void qtReportsRead();
    void requestedPlatforms_data();
    void requestedPlatforms();
    void fallbackExplained_data();
    void fallbackExplained();
};

// An empty platform has two meanings, told apart by noDisplay: true when there is nowhere to open
// a window, false when the user has named a platform and the choice is left to that.
void WindowSystemChoiceTest::choice_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<bool>("x11Option");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("noDisplay");
    QTest::addColumn<QString>("platform");
    QTest::newRow("X only") << "" << ":0" << false << "" << false << "xcb";
    QTest::newRow("Wayland only") << "" << "" << false << "wayland-0" << false << "wayland";
    // The order in the string is the order of trying, separated by semicolons as in Qt's own
    // platform lists.
    QTest::newRow("both: X, then Wayland") << "" << ":0" << false << "wayland-0" << false << "xcb;wayland";
    QTest::newRow("neither") << "" << "" << false << "" << true << "";
    // No display is named here, yet noDisplay stays false, because the user's own platform may not
    // need one.
    QTest::newRow("the user's platform") << "offscreen" << "" << false << "" << false << "";
    QTest::newRow("the user's platform over X only") << "wayland" << ":0" << false << "" << false << "";
    QTest::newRow("the user's platform over both") << "wayland" << ":0" << false << "wayland-0" << false << "";
    QTest::newRow("-display over Wayland only") << "" << ":1" << true << "wayland-0" << false << "xcb";
    // The option is what drops Wayland: an X display and a Wayland one without it give
    // "xcb;wayland", as in the row for both above.
    QTest::newRow("-display over both") << "" << ":1" << true << "wayland-0" << false << "xcb";
    // The option counts even with nothing in it: the x11 string is empty as in the row for
    // neither, but X is still chosen and noDisplay stays false.
    QTest::newRow("-display with an empty value") << "" << "" << true << "" << false << "xcb";
}

void WindowSystemChoiceTest::choice()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, x11);
    QFETCH(bool, x11Option);
    QFETCH(QString, wayland);
    QFETCH(bool, noDisplay);
    QFETCH(QString, platform);
    // The braces follow the order of the struct's members, not of the columns: x11Option comes
    // last. The three strings share a type, so swapping two of them would still compile.
    const DisplaySettings settings{qtPlatform.toStdString(), x11.toStdString(), wayland.toStdString(), x11Option};
    const auto choice = ChooseWindowSystem(settings);
    QCOMPARE(choice.noDisplay, noDisplay);
    QCOMPARE(QString::fromStdString(choice.platform), platform);
}

// What Qt is told to try: the choice alone for a start, and Qt's offscreen
// platform after it where a command line is to be read, so that Qt reads it
// even where none of the others starts.
void WindowSystemChoiceTest::platformsForQt_data()
{
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<QString>("platforms");
    QTest::newRow("both") << "" << ":0" << "wayland-0" << false << "xcb;wayland";
    QTest::newRow("both, reading") << "" << ":0" << "wayland-0" << true << "xcb;wayland;offscreen";
    QTest::newRow("Wayland only, reading") << "" << "" << "wayland-0" << true << "wayland;offscreen";
    // Without reading, a platform the user named gives an empty string, so nothing is put in place
    // of the user's own setting.
    QTest::newRow("the user's platform: Qt's choice") << "wayland" << ":0" << "" << false << "";
    // With reading, the user's list has to be written out in full, in its own order, so that
    // offscreen can be added at its end.
    QTest::newRow("the user's platforms, reading") << "wayland;xcb" << ":0" << "" << true << "wayland;xcb;offscreen";
    QTest::newRow("no display: nothing to try") << "" << "" << "" << false << "";
    // The choice is empty here, but reading still needs a list: xcb stands in for it, and
    // offscreen follows as usual.
    QTest::newRow("no display, reading: X, as Qt tries first") << "" << "" << "" << true << "xcb;offscreen";
}

void WindowSystemChoiceTest::platformsForQt()
{
    QFETCH(QString, qtPlatform);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(bool, reading);
    QFETCH(QString, platforms);
    const DisplaySettings settings{qtPlatform.toStdString(), x11.toStdString(), wayland.toStdString(), false};
    // The choice is made from the same settings that are passed beside it, so the two arguments
    // always agree.
    QCOMPARE(QString::fromStdString(PlatformsForQt(settings, ChooseWindowSystem(settings), reading)), platforms);
}

// The offscreen platform Qt started is the one for reading alone unless the
// user asked for it.
void WindowSystemChoiceTest::startedForReadingAlone_data()
{
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("readingAlone");
    QTest::newRow("offscreen after X") << "offscreen" << "xcb" << true;
    // An empty request names no platform, so offscreen cannot have been asked for.
    QTest::newRow("offscreen, nothing asked for") << "offscreen" << "" << true;
    QTest::newRow("X as asked") << "xcb" << "xcb;wayland" << false;
    QTest::newRow("offscreen, asked for") << "offscreen" << "offscreen" << false;
    // The request has to be taken apart before comparing: the second item is
    // "offscreen:fontengine=freetype", and only the part before the colon is the platform's name.
    QTest::newRow("offscreen, in the user's list") << "offscreen" << "xcb;offscreen:fontengine=freetype" << false;
}

void WindowSystemChoiceTest::startedForReadingAlone()
{
    QFETCH(QString, started);
    QFETCH(QString, requested);
    QFETCH(bool, readingAlone);
    QCOMPARE(StartedForReadingAlone(started.toStdString(), requested.toStdString()), readingAlone);
}

// Qt 6's own words for a plugin it could not start, and others it says
// meanwhile that are no such report.
void WindowSystemChoiceTest::qtReportsRead_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("plugin");  // empty: no report of an attempt
    QTest::addColumn<bool>("installed");
    // Both kinds of report share a category and name the plugin in the first pair of quotes; the
    // wording decides installed, which is true here because the plugin was found but did not
    // start.
    QTest::newRow("found, could not start") << "qt.qpa.plugin"
                                            << R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)"
                                            << "xcb" << true;
    QTest::newRow("not found") << "qt.qpa.plugin" << R"(Could not find the Qt platform plugin "wayland" in "")"
                               << "wayland" << false;
    // In rows with an empty plugin the installed value is only a filler, since the test does not
    // compare it without an attempt.
    QTest::newRow("the X plugin's own word") << "qt.qpa.xcb" << "could not connect to display :9" << "" << true;
    QTest::newRow("no name in quotes") << "qt.qpa.plugin" << "Could not load the Qt platform plugin" << "" << true;
    // An empty name must give no attempt at all, rather than an attempt whose plugin is "".
    QTest::newRow("empty quotes") << "qt.qpa.plugin" << R"(Could not find the Qt platform plugin "" in "")" << "" << true;
}

void WindowSystemChoiceTest::qtReportsRead()
{
    QFETCH(QString, category);
    QFETCH(QString, message);
    QFETCH(QString, plugin);
    QFETCH(bool, installed);
    const auto attempt = ReadPlatformAttempt(category.toStdString(), message.toStdString());
    // A mismatch ends the test here. Past this line, an attempt exists exactly when the row names
    // a plugin.
    QCOMPARE(attempt.has_value(), !plugin.isEmpty());
    if (attempt) {
        QCOMPARE(QString::fromStdString(attempt->plugin), plugin);
        QCOMPARE(attempt->installed, installed);
    }
}

// The platforms named in QT_QPA_PLATFORM or -platform, where Qt's reports
// named none.
void WindowSystemChoiceTest::requestedPlatforms_data()
{
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one") << "xcb" << QStringList{"xcb"};
    QTest::newRow("Qt's list") << "wayland;xcb" << QStringList{"wayland", "xcb"};
    // Semicolons separate platforms and a colon starts a plugin's arguments, so
    // "xcb:fontengine=freetype" is read as xcb.
    QTest::newRow("with a plugin's arguments") << "xcb:fontengine=freetype;offscreen" << QStringList{"xcb", "offscreen"};
    // Splitting at the semicolons gives "", "", "wayland" and ""; the empty items are skipped and
    // one name remains.
    QTest::newRow("empty items") << ";;wayland;" << QStringList{"wayland"};
    QTest::newRow("none") << "" << QStringList{};
}

void WindowSystemChoiceTest::requestedPlatforms()
{
    QFETCH(QString, platforms);
    QFETCH(QStringList, names);
    QStringList read;
    // Only the names are collected, in order; the installed member of these attempts is not
    // compared.
    for (const auto& attempt : RequestedPlatforms(platforms.toStdString()))
        read << QString::fromStdString(attempt.plugin);
    QCOMPARE(read, names);
}

// The note where Qt started a platform after others failed: each failure,
// then where the windows open.
void WindowSystemChoiceTest::fallbackExplained_data()
{
    QTest::addColumn<QString>("failed");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<bool>("x11Option");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("line");
    QTest::newRow("X gone, Wayland there")
        << "xcb" << true << ":7" << false << "wayland"
        << R"(orvalen: no X server answers on DISPLAY ":7"; the windows open on Wayland instead.)";
    // With installed false the line blames the missing plugin and names its package, where the row
    // above blames the display that did not answer.
    QTest::newRow("Wayland plugin missing, X there")
        << "wayland" << false << ":0" << false << "xcb"
        << R"(orvalen: Qt's platform plugin "wayland" is not installed (Debian package qt6-wayland); )"
           R"(the windows open on X instead.)";
    // Two wordings change here: x11Option turns DISPLAY into -display, and a platform other than X
    // or Wayland appears under its plugin name in quotes.
    QTest::newRow("another platform started")
        << "xcb" << true << ":7" << true << "offscreen"
        << R"(orvalen: no X server answers on -display ":7"; the windows open on "offscreen" instead.)";
}

void WindowSystemChoiceTest::fallbackExplained()
{
    QFETCH(QString, failed);
    QFETCH(bool, installed);
    QFETCH(QString, x11);
    QFETCH(bool, x11Option);
    QFETCH(QString, started);
    QFETCH(QString, line);
    // The Wayland display is the same for all rows and shows up in none of the expected lines, as
    // no row has an installed Wayland plugin failing.
    const DisplaySettings settings{"", x11.toStdString(), "wayland-0", x11Option};
    const std::vector<PlatformAttempt> attempts{{failed.toStdString(), installed}};
    QCOMPARE(QString::fromStdString(ExplainFallback(attempts, settings, started.toStdString())), line);
}

// The guiless main creates a QCoreApplication, which loads no platform plugin, so these tests run
// without a display.
QTEST_GUILESS_MAIN(WindowSystemChoiceTest)
#include "test_window_system_choice.moc"
