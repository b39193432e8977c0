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
    static void PrepareFonts();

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
    QFrame* const panel;
    platform::FieldEdit* const dayField;
    platform::FieldEdit* const monthField;
    platform::FieldEdit* const yearField;
    platform::FieldEdit* const resultField;
    QLabel* const dayLabel;
    QLabel* const monthLabel;
    QLabel* const yearLabel;
    QLabel* const makerLabel;
    platform::PieGauge* const gauge;
    QPushButton* const computeButton;
    QPushButton* const exitButton;
    QPushButton* const aboutButton;
    platform::AnimationControl* const animation;
    // Tells screen readers of each result; nothing on screen.
    platform::Announcer* const announcer;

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
