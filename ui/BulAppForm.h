#pragma once
#include "ClipLocation.h"
#include "WeekdayWindow.h"

// The Bulgarian weekday window.
class TForm3 : public orvalen::WeekdayWindow {
    Q_OBJECT
public:
    // Greets the user, then shows the window once the greeting box has been
    // dismissed. `mainWindow` is closed together with this window.
    explicit TForm3(QWidget* mainWindow = nullptr, const QString& clipPath = orvalen::LocateClip());
    ~TForm3() override;

    orvalen::platform::FieldEdit* const Edit5;  // day
    orvalen::platform::FieldEdit* const Edit6;  // month
    orvalen::platform::FieldEdit* const Edit7;  // year
    orvalen::platform::FieldEdit* const Edit8;  // result
    QLabel* const Label5;
    QLabel* const Label6;
    QLabel* const Label7;
    QLabel* const Label8;                       // maker
    QPushButton* const Button4;                 // compute
    QPushButton* const Button5;                 // exit
    QPushButton* const Button6;                 // About
    orvalen::platform::PieGauge* const Gauge2;
    QFrame* const Panel2;
    orvalen::platform::AnimationControl* const Animate2;

    void FormCreate();
    void Edit5Change();
    void Edit6Change();
    void Edit7Change();
    void Edit5Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
};

// The one Bulgarian weekday window of the run, once created.
extern TForm3* Form3;
