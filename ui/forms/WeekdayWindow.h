#pragma once
#include "texts/LanguageTexts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QFrame;
class QLabel;
class QPushButton;

namespace orvalen {

namespace platform {
class AnimationControl;
class Announcer;
class FieldEdit;
class PieGauge;
} // namespace platform

// The window where a date is typed in and its weekday read off. The English
// and Bulgarian windows differ only in texts and a few window settings, so
// both are this class configured by language; the two (TForm1, TForm3)
// give the controls and handlers their own names.
class WeekdayWindow : public QWidget {
    Q_OBJECT
public:
    ~WeekdayWindow() override;

    Language language() const { return m_language; }

    // The application's main window, closed together with this one.
    QWidget* mainWindow() const { return m_mainWindow; }

    // Whether the clip opened and is playing.
    bool hasAnimation() const;

    // Reports a clip that would not open, greets the user with a modal box,
    // and shows the window once the box has been dismissed. Whoever creates
    // the window calls it (as the form's FormCreate) once it is built, so
    // that no box runs its event loop inside a constructor.
    void greetAndShow();

    // Loads the fonts the window and its greeting use, so that a window
    // built afterwards comes without waiting for them.
    static void prepareFonts();

protected:
    // Builds the window; nothing is shown until greetAndShow().
    WeekdayWindow(Language language, QWidget* mainWindow, const QString& clipPath);

    // Each language's own handlers, by the control and signal that run them.
    struct Handlers {
        std::function<void()> dayChange;
        std::function<void()> monthChange;
        std::function<void()> yearChange;
        std::function<void()> dayClick;
        std::function<void()> computeClick;
        std::function<void()> exitClick;
        std::function<void()> aboutClick;
    };
    void connectHandlers(const Handlers& handlers);

    void dayChanged();
    void monthChanged();
    void yearChanged();
    void dayClicked();
    void computePressed();
    void exitPressed();
    void aboutPressed();

    void closeEvent(QCloseEvent* event) override;

    // Object names for the controls in the order they are declared below.
    void nameControls(std::initializer_list<const char*> names);

    // The controls, by role; all lie on the panel.
    QFrame* const m_panel;
    platform::FieldEdit* const m_dayField;
    platform::FieldEdit* const m_monthField;
    platform::FieldEdit* const m_yearField;
    platform::FieldEdit* const m_resultField;
    QLabel* const m_dayLabel;
    QLabel* const m_monthLabel;
    QLabel* const m_yearLabel;
    QLabel* const m_makerLabel;
    platform::PieGauge* const m_gauge;
    QPushButton* const m_computeButton;
    QPushButton* const m_exitButton;
    QPushButton* const m_aboutButton;
    platform::AnimationControl* const m_animation;
    // Tells screen readers of each result; nothing on screen.
    platform::Announcer* const m_announcer;

private:
    void placeControls();
    void setTexts();
    void setFonts();
    void setKeyboardOrder();
    void openClip(const QString& clipPath);
    void announceResult();
    void closeMainWindow();

    const Language m_language;
    QPointer<QWidget> m_mainWindow;
    QString m_clipError; // reported once the window is on screen
};

} // namespace orvalen
