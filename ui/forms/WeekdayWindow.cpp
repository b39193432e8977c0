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
    , m_panel(new QFrame(this))
    , m_dayField(new platform::FieldEdit(m_panel))
    , m_monthField(new platform::FieldEdit(m_panel))
    , m_yearField(new platform::FieldEdit(m_panel))
    , m_resultField(new platform::FieldEdit(m_panel))
    , m_dayLabel(new QLabel(m_panel))
    , m_monthLabel(new QLabel(m_panel))
    , m_yearLabel(new QLabel(m_panel))
    , m_makerLabel(new QLabel(m_panel))
    , m_gauge(new platform::PieGauge(m_panel))
    , m_computeButton(new platform::PushButton(m_panel))
    , m_exitButton(new platform::PushButton(m_panel))
    , m_aboutButton(new platform::PushButton(m_panel))
    , m_animation(new platform::AnimationControl(m_panel))
    , m_announcer(new platform::Announcer(this))
    , m_language(language)
    , m_mainWindow(mainWindow)
{
    const LanguageSettings settings = SettingsFor(language);
    platform::SetAccessibleRole(this, QAccessible::Window);
    platform::SetAccessibleRole(m_panel, QAccessible::Pane);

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

    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel->setLineWidth(1);
    m_panel->setGeometry(settings.panel);

    m_dayField->setTypingLimit(kDayTypingLimit);
    m_monthField->setTypingLimit(kMonthTypingLimit);
    m_yearField->setTypingLimit(settings.initialYearLimit);
    m_resultField->setTypingLimit(kResultTypingLimit);

    placeControls();
    setTexts();
    setFonts();
    setKeyboardOrder();
    openClip(clipPath);
}

WeekdayWindow::~WeekdayWindow() = default;

void WeekdayWindow::prepareFonts()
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
    m_dayField->setGeometry(8, 16, 33, 24);
    m_monthField->setGeometry(48, 16, 33, 24);
    m_yearField->setGeometry(88, 16, 57, 24);
    m_resultField->setGeometry(152, 16, 100, 24);
    m_dayLabel->setGeometry(12, 41, 24, 16);
    m_monthLabel->setGeometry(46, 41, 40, 16);
    m_yearLabel->setGeometry(93, 41, settings.yearLabelWidth, 16);
    m_makerLabel->setGeometry(6, 61, 143, 23);
    m_gauge->setGeometry(6, 81, 143, 20);
    m_computeButton->setGeometry(152, 48, 100, 25);
    m_exitButton->setGeometry(260, 48, settings.sideButtonWidth, 25);
    m_aboutButton->setGeometry(260, 16, settings.sideButtonWidth, 25);
    m_animation->setGeometry(173, 75, 121, 33);
    // The maker label and the gauge overlap by a few pixels; the gauge's
    // percentage must stay readable.
    m_gauge->raise();
}

void WeekdayWindow::nameControls(std::initializer_list<const char*> names)
{
    QWidget* const controls[] = {m_dayField, m_monthField, m_yearField, m_resultField,
                                 m_dayLabel, m_monthLabel, m_yearLabel, m_makerLabel,
                                 m_computeButton, m_exitButton, m_aboutButton,
                                 m_gauge, m_panel, m_animation};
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
    connect(m_dayField, &platform::FieldEdit::changed, this, ReportingErrors(handlers.dayChange));
    connect(m_monthField, &platform::FieldEdit::changed, this, ReportingErrors(handlers.monthChange));
    connect(m_yearField, &platform::FieldEdit::changed, this, ReportingErrors(handlers.yearChange));
    connect(m_dayField, &platform::FieldEdit::clicked, this, ReportingErrors(handlers.dayClick));
    connect(m_computeButton, &QPushButton::clicked, this, ReportingErrors(handlers.computeClick));
    connect(m_exitButton, &QPushButton::clicked, this, ReportingErrors(handlers.exitClick));
    connect(m_aboutButton, &QPushButton::clicked, this, ReportingErrors(handlers.aboutClick));
}

void WeekdayWindow::setTexts()
{
    const LanguageTexts& texts = TextsFor(m_language);
    setWindowTitle(ToQString(texts.weekdayCaption));
    setLocale(LocaleOf(m_language));
    m_dayLabel->setText(ToQString(texts.dayLabel));
    m_monthLabel->setText(ToQString(texts.monthLabel));
    m_yearLabel->setText(ToQString(texts.yearLabel));
    m_makerLabel->setText(ToQString(texts.makerLabel));
    m_computeButton->setText(ToQString(texts.computeButton));
    m_exitButton->setText(ToQString(texts.exitButton));
    m_aboutButton->setText(ToQString(texts.aboutButton));

    // Screen readers announce each field by the label under it; the result
    // field is named after the button that fills it.
    const std::pair<QLabel*, platform::FieldEdit*> labelled[] = {
        {m_dayLabel, m_dayField}, {m_monthLabel, m_monthField}, {m_yearLabel, m_yearField}};
    for (const auto& [label, field] : labelled) {
        label->setBuddy(field);
        field->setAccessibleName(label->text());
    }
    m_resultField->setAccessibleName(ToQString(texts.resultFieldName));
    m_gauge->setAccessibleName(ToQString(texts.gaugeName));
    m_animation->setAccessibleDescription(ToQString(texts.animationDescription));
}

void WeekdayWindow::setFonts()
{
    const WeekdayFonts fonts;
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_dayField, m_monthField, m_yearField, m_resultField, m_dayLabel, m_monthLabel, m_yearLabel,
             m_exitButton, m_aboutButton})
        control->setFont(fonts.control);
    m_computeButton->setFont(fonts.compute);
    m_makerLabel->setFont(fonts.maker);
    // The window's own font last: the controls have theirs by now, so it
    // reaches only what draws in it (the gauge) instead of laying out every
    // field once more in a font none of them shows.
    setFont(fonts.window);

    QPalette makerPalette = m_makerLabel->palette();
    makerPalette.setColor(QPalette::WindowText, QColor(platform::kAccentColour));
    m_makerLabel->setPalette(makerPalette);
    // Otherwise the label follows the window's button-face role and draws
    // its text in the button-text colour.
    m_makerLabel->setForegroundRole(QPalette::WindowText);
    m_gauge->setForegroundColor(QColor(platform::kAccentColour));
}

void WeekdayWindow::setKeyboardOrder()
{
    // A plain window has no default button, so Enter and Esc press nothing;
    // autoDefault is off so a focused button does not take Enter either.
    for (QPushButton* button : {m_computeButton, m_exitButton, m_aboutButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The result field sits between the compute and exit buttons, so the
    // answer is one Tab away from the button that produced it.
    QWidget* const order[] = {m_dayField, m_monthField, m_yearField, m_computeButton,
                              m_resultField, m_exitButton, m_aboutButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget* widget : {static_cast<QWidget*>(m_panel), static_cast<QWidget*>(m_gauge),
                            static_cast<QWidget*>(m_animation)})
        widget->setFocusPolicy(Qt::NoFocus);
    m_dayField->setFocus();
}

void WeekdayWindow::openClip(const QString& clipPath)
{
    try {
        m_animation->openAndPlay(clipPath, kClipFirstFrame, kClipLastFrame);
    } catch (const std::exception& error) {
        // A missing clip costs only the animation: the window still works.
        m_animation->hide();
        m_clipError = QString::fromUtf8(error.what());
    }
}

bool WeekdayWindow::hasAnimation() const
{
    return !m_animation->isHidden() && m_animation->isPlaying();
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
    if (m_gauge->progress() <= kGaugeCeilingForDay)
        m_gauge->addProgress(kGaugeStep);
    m_yearField->setTypingLimit(kYearTypingLimit);
}

void WeekdayWindow::monthChanged()
{
    if (m_gauge->progress() <= kGaugeCeilingForMonth)
        m_gauge->addProgress(kGaugeStep);
}

void WeekdayWindow::yearChanged()
{
    // A year may start with a minus sign; it gets a character of its own.
    if (m_yearField->text() == u"-")
        m_yearField->setTypingLimit(kSignedYearTypingLimit);
    if (m_gauge->progress() <= kGaugeCeilingForYear)
        m_gauge->addProgress(kGaugeStep);
}

void WeekdayWindow::dayClicked()
{
    for (platform::FieldEdit* field : {m_dayField, m_monthField, m_yearField, m_resultField})
        field->setText(QString());
    m_gauge->setProgress(0);
    m_announcer->clear();
}

void WeekdayWindow::computePressed()
{
    if (m_dayField->text().isEmpty() || m_monthField->text().isEmpty() || m_yearField->text().isEmpty()) {
        for (platform::FieldEdit* field : {m_dayField, m_monthField, m_yearField})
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
    const std::int32_t day = m_dayField->toInteger();
    const std::int32_t month = m_monthField->toInteger();
    const std::int32_t year = m_yearField->toInteger();

    const Weekday weekday = ComputeWeekday(day, month, year);
    m_resultField->setText(ToQString(DayName(m_language, weekday.code, weekday.order)));
    m_gauge->setProgress(kGaugeAnswered);
    announceResult();
}

void WeekdayWindow::announceResult()
{
    // Qt tells screen readers of the result field's new text, but they speak
    // text changes only in the focused control, and the focus stays where it
    // was: on the compute button, or in a field after Alt+R.
    m_announcer->announce(m_resultField->text());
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
