#include "ui/forms/WeekdayWindow.h"

#include "assets/AppIcon.h"
#include "engine/ExitStatus.h"
#include "engine/Weekday.h"
#include "platform/accessibility/AccessibleFactory.h"
#include "platform/accessibility/Announcer.h"
#include "platform/application/Application.h"
#include "platform/application/MessageBoxes.h"
#include "platform/controls/AccentColour.h"
#include "platform/controls/AnimationControl.h"
#include "platform/controls/FieldEdit.h"
#include "platform/controls/PieGauge.h"
#include "platform/controls/PushButton.h"
#include "platform/windowsystem/ScreenPlacement.h"
#include "platform/windowsystem/TitleBarButtons.h"
#include "ui/forms/AboutWindow.h"
#include "ui/forms/ClassicFrame.h"
#include "ui/forms/PixelFont.h"
#include "ui/forms/ToQString.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace orvalen {
namespace {

// The fields' typing limits, in characters: two digits for the day and the
// month, four for a year, and one more for a year that starts with its
// minus sign. The answer's field takes whatever the program writes.
constexpr int kDayTypingLimit = 2;
constexpr int kMonthTypingLimit = 2;
constexpr int kYearTypingLimit = 4;
constexpr int kSignedYearTypingLimit = 5;
constexpr int kResultTypingLimit = 0; // FieldEdit's "no limit"

// The settings in which the English and the Bulgarian window differ.
struct LanguageSettings {
    QPoint position;        // of the outer frame on the screen
    QSize outerSize;
    bool maximizeButton;
    int initialYearLimit;
    int sideButtonWidth;    // exit and About buttons
    int yearLabelWidth;
    QRect panel;
};

LanguageSettings SettingsFor(Language language)
{
    if (language == Language::Bulgarian)
        return {.position = {527, 429},
                .outerSize = {350, 152},
                .maximizeButton = true,
                .initialYearLimit = kYearTypingLimit,
                .sideButtonWidth = 61,
                .yearLabelWidth = 48,
                .panel = {6, 5, 330, 111}};
    return {.position = {224, 446},
            .outerSize = {339, 152},
            .maximizeButton = false,
            .initialYearLimit = kSignedYearTypingLimit,
            .sideButtonWidth = 53,
            .yearLabelWidth = 32,
            .panel = {4, 8, 323, 111}};
}

// The frames of the clip the window loops: the sun and the moon take one
// turn each while the calendar's days flip.
constexpr int kClipFirstFrame = 1;
constexpr int kClipLastFrame = 13;

// A change of a date field moves the gauge one step while the gauge is no
// further than that field's mark, so typing on in one field does not fill
// it; the answer alone takes it to the end.
constexpr int kGaugeStep = 10;
constexpr int kGaugeCeilingForDay = 20;
constexpr int kGaugeCeilingForMonth = 40;
constexpr int kGaugeCeilingForYear = 60;
constexpr int kGaugeAnswered = 100;

// The fonts a weekday window draws in.
struct WeekdayFonts {
    QFont window = PixelFont(QStringLiteral("MS Sans Serif"), 11);  // the gauge's percentage
    QFont control = PixelFont(QStringLiteral("Courier New"), 13);
    QFont compute = PixelFont(QStringLiteral("Courier New"), 13, true);
    QFont maker = PixelFont(QStringLiteral("Courier New"), 21, true);
};

// The language a window's texts are in, as Qt names it; screen readers learn
// it from the window's fields and can speak them with a voice of their own.
QLocale LocaleOf(Language language)
{
    return language == Language::Bulgarian ? QLocale(QLocale::Bulgarian, QLocale::Bulgaria)
                                           : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

WeekdayWindow::WeekdayWindow(Language language, QWidget* mainWindow, const QString& clipPath)
    : QWidget(nullptr)
    , panel(new QFrame(this))
    , dayField(new platform::FieldEdit(panel))
    , monthField(new platform::FieldEdit(panel))
    , yearField(new platform::FieldEdit(panel))
    , resultField(new platform::FieldEdit(panel))
    , dayLabel(new QLabel(panel))
    , monthLabel(new QLabel(panel))
    , yearLabel(new QLabel(panel))
    , makerLabel(new QLabel(panel))
    , gauge(new platform::PieGauge(panel))
    , computeButton(new platform::PushButton(panel))
    , exitButton(new platform::PushButton(panel))
    , aboutButton(new platform::PushButton(panel))
    , animation(new platform::AnimationControl(panel))
    , announcer(new platform::Announcer(this))
    , m_language(language)
    , m_mainWindow(mainWindow)
{
    const LanguageSettings settings = SettingsFor(language);
    platform::SetAccessibleRole(this, QAccessible::Window);
    platform::SetAccessibleRole(panel, QAccessible::Pane);

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (settings.maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    platform::KeepTitleBarButtonsAsAsked(this);

    resize(ClientSizeForOuterSize(settings.outerSize));
    // The frame goes to the language's place, or as near as keeps it on screen.
    platform::PlaceOnScreen(this, settings.position, settings.outerSize);

    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setWindowIcon(AppIcon());

    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(settings.panel);

    dayField->setTypingLimit(kDayTypingLimit);
    monthField->setTypingLimit(kMonthTypingLimit);
    yearField->setTypingLimit(settings.initialYearLimit);
    resultField->setTypingLimit(kResultTypingLimit);

    placeControls();
    setTexts();
    setFonts();
    setKeyboardOrder();
    openClip(clipPath);
}

WeekdayWindow::~WeekdayWindow() = default;

void WeekdayWindow::PrepareFonts()
{
    // Finding a font and opening its face the first time is most of what
    // building the window and greeting in it costs.
    const WeekdayFonts fonts;
    for (const QFont& font : {QApplication::font("QMessageBox"), fonts.window, fonts.control, fonts.compute, fonts.maker})
        QFontMetrics(font).horizontalAdvance(QStringLiteral("0"));
}

void WeekdayWindow::placeControls()
{
    const LanguageSettings settings = SettingsFor(m_language);
    dayField->setGeometry(8, 16, 33, 24);
    monthField->setGeometry(48, 16, 33, 24);
    yearField->setGeometry(88, 16, 57, 24);
    resultField->setGeometry(152, 16, 100, 24);
    dayLabel->setGeometry(12, 41, 24, 16);
    monthLabel->setGeometry(46, 41, 40, 16);
    yearLabel->setGeometry(93, 41, settings.yearLabelWidth, 16);
    makerLabel->setGeometry(6, 61, 143, 23);
    gauge->setGeometry(6, 81, 143, 20);
    computeButton->setGeometry(152, 48, 100, 25);
    exitButton->setGeometry(260, 48, settings.sideButtonWidth, 25);
    aboutButton->setGeometry(260, 16, settings.sideButtonWidth, 25);
    animation->setGeometry(173, 75, 121, 33);
    // The maker label and the gauge overlap by a few pixels; the gauge's
    // percentage must stay readable.
    gauge->raise();
}

void WeekdayWindow::nameControls(std::initializer_list<const char*> names)
{
    QWidget* const controls[] = {dayField, monthField, yearField, resultField,
                                 dayLabel, monthLabel, yearLabel, makerLabel,
                                 computeButton, exitButton, aboutButton,
                                 gauge, panel, animation};
    Q_ASSERT(names.size() == std::size(controls));
    auto name = names.begin();
    for (QWidget* control : controls)
        control->setObjectName(QString::fromLatin1(*name++));
}

void WeekdayWindow::connectHandlers(const Handlers& handlers)
{
    using platform::ReportingErrors;
    // A handler's error (a field that is no integer) goes to the application's
    // error box where it is thrown, not unwound through Qt.
    connect(dayField, &platform::FieldEdit::changed, this, ReportingErrors(handlers.dayChange));
    connect(monthField, &platform::FieldEdit::changed, this, ReportingErrors(handlers.monthChange));
    connect(yearField, &platform::FieldEdit::changed, this, ReportingErrors(handlers.yearChange));
    connect(dayField, &platform::FieldEdit::clicked, this, ReportingErrors(handlers.dayClick));
    connect(computeButton, &QPushButton::clicked, this, ReportingErrors(handlers.computeClick));
    connect(exitButton, &QPushButton::clicked, this, ReportingErrors(handlers.exitClick));
    connect(aboutButton, &QPushButton::clicked, this, ReportingErrors(handlers.aboutClick));
}

void WeekdayWindow::setTexts()
{
    const LanguageTexts& texts = TextsFor(m_language);
    setWindowTitle(ToQString(texts.weekdayCaption));
    setLocale(LocaleOf(m_language));
    dayLabel->setText(ToQString(texts.dayLabel));
    monthLabel->setText(ToQString(texts.monthLabel));
    yearLabel->setText(ToQString(texts.yearLabel));
    makerLabel->setText(ToQString(texts.makerLabel));
    computeButton->setText(ToQString(texts.computeButton));
    exitButton->setText(ToQString(texts.exitButton));
    aboutButton->setText(ToQString(texts.aboutButton));

    // Screen readers announce each field by the label under it; the result
    // field is named after the button that fills it.
    const std::pair<QLabel*, platform::FieldEdit*> labelled[] = {
        {dayLabel, dayField}, {monthLabel, monthField}, {yearLabel, yearField}};
    for (const auto& [label, field] : labelled) {
        label->setBuddy(field);
        field->setAccessibleName(label->text());
    }
    resultField->setAccessibleName(ToQString(texts.resultFieldName));
    gauge->setAccessibleName(ToQString(texts.gaugeName));
    animation->setAccessibleDescription(ToQString(texts.animationDescription));
}

void WeekdayWindow::setFonts()
{
    const WeekdayFonts fonts;
    for (QWidget* control : std::initializer_list<QWidget*>{
             dayField, monthField, yearField, resultField, dayLabel, monthLabel, yearLabel,
             exitButton, aboutButton})
        control->setFont(fonts.control);
    computeButton->setFont(fonts.compute);
    makerLabel->setFont(fonts.maker);
    // The window's own font last: the controls have theirs by now, so it
    // reaches only what draws in it (the gauge) instead of laying out every
    // field once more in a font none of them shows.
    setFont(fonts.window);

    QPalette makerPalette = makerLabel->palette();
    makerPalette.setColor(QPalette::WindowText, QColor(platform::kAccentColour));
    makerLabel->setPalette(makerPalette);
    // Otherwise the label follows the window's button-face role and draws
    // its text in the button-text colour.
    makerLabel->setForegroundRole(QPalette::WindowText);
    gauge->setForegroundColor(QColor(platform::kAccentColour));
}

void WeekdayWindow::setKeyboardOrder()
{
    // A plain window has no default button, so Enter and Esc press nothing;
    // autoDefault is off so a focused button does not take Enter either.
    for (QPushButton* button : {computeButton, exitButton, aboutButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The result field sits between the compute and exit buttons, so the
    // answer is one Tab away from the button that produced it.
    QWidget* const order[] = {dayField, monthField, yearField, computeButton,
                              resultField, exitButton, aboutButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget* widget : {static_cast<QWidget*>(panel), static_cast<QWidget*>(gauge),
                            static_cast<QWidget*>(animation)})
        widget->setFocusPolicy(Qt::NoFocus);
    dayField->setFocus();
}

void WeekdayWindow::openClip(const QString& clipPath)
{
    try {
        animation->openAndPlay(clipPath, kClipFirstFrame, kClipLastFrame);
    } catch (const std::exception& error) {
        // A missing clip costs only the animation: the window still works.
        animation->hide();
        m_clipError = QString::fromUtf8(error.what());
    }
}

bool WeekdayWindow::hasAnimation() const
{
    return !animation->isHidden() && animation->isPlaying();
}

void WeekdayWindow::greetAndShow()
{
    // The greeting comes before the window is on screen, and the window is
    // ready once the box has been dismissed. A clip that would not open was
    // met while the window was built, so its box comes first.
    if (!m_clipError.isEmpty())
        platform::ShowErrorBox(this, m_clipError);
    platform::ShowMessage(this, ToQString(TextsFor(m_language).greeting));
    show();
    raise();
    // Typing goes to the day field straight away.
    activateWindow();
}

void WeekdayWindow::dayChanged()
{
    if (gauge->progress() <= kGaugeCeilingForDay)
        gauge->addProgress(kGaugeStep);
    yearField->setTypingLimit(kYearTypingLimit);
}

void WeekdayWindow::monthChanged()
{
    if (gauge->progress() <= kGaugeCeilingForMonth)
        gauge->addProgress(kGaugeStep);
}

void WeekdayWindow::yearChanged()
{
    // A year may start with a minus sign; it gets a character of its own.
    if (yearField->text() == u"-")
        yearField->setTypingLimit(kSignedYearTypingLimit);
    if (gauge->progress() <= kGaugeCeilingForYear)
        gauge->addProgress(kGaugeStep);
}

void WeekdayWindow::dayClicked()
{
    for (platform::FieldEdit* field : {dayField, monthField, yearField, resultField})
        field->setText(QString());
    gauge->setProgress(0);
    announcer->clear();
}

void WeekdayWindow::computePressed()
{
    if (dayField->text().isEmpty() || monthField->text().isEmpty() || yearField->text().isEmpty()) {
        for (platform::FieldEdit* field : {dayField, monthField, yearField})
            field->setText(QStringLiteral("0"));
        platform::ShowMessage(this, ToQString(TextsFor(m_language).emptyFieldMessage));
        // An empty field ends the program with status 1. exit() leaves the
        // event loop as soon as this handler returns, so main() returns 1 and
        // Qt is torn down in order; std::exit() would run Qt's global
        // destructors under a live application and its windows. Nothing is
        // done here after it.
        QCoreApplication::exit(kExitFailed);
        return;
    }

    // A text that is no integer throws ConversionError out of the handler;
    // the application shows it and the press ends with nothing changed.
    const std::int32_t day = dayField->toInteger();
    const std::int32_t month = monthField->toInteger();
    const std::int32_t year = yearField->toInteger();

    const Weekday weekday = ComputeWeekday(day, month, year);
    resultField->setText(ToQString(DayName(m_language, weekday.code, weekday.order)));
    gauge->setProgress(kGaugeAnswered);
    announceResult();
}

void WeekdayWindow::announceResult()
{
    // Qt tells screen readers of the result field's new text, but they speak
    // text changes only in the focused control, and the focus stays where it
    // was: on the compute button, or in a field after Alt+R.
    announcer->announce(resultField->text());
}

void WeekdayWindow::exitPressed()
{
    closeMainWindow();
    close();
}

void WeekdayWindow::closeMainWindow()
{
    if (QWidget* mainWindow = m_mainWindow.data()) {
        m_mainWindow = nullptr; // once is enough, whichever way this window goes
        mainWindow->close();
    }
}

void WeekdayWindow::aboutPressed()
{
    OpenAboutWindow(m_language);
}

void WeekdayWindow::closeEvent(QCloseEvent* event)
{
    // Without this the hidden language window would keep the program alive
    // with nothing on screen, so closing this window ends the program the
    // same way the exit button does.
    event->accept();
    closeMainWindow();
    QCoreApplication::exit(kExitDone);
}

} // namespace orvalen
