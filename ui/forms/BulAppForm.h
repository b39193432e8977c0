#pragma once
#include "ui/ClipLocation.h"
#include "ui/forms/LatestWindow.h"
#include "ui/forms/WeekdayWindow.h"

class TForm3;

// The one Bulgarian weekday window of the run, once created.
extern TForm3* Form3;

// The Bulgarian weekday window.
class TForm3 : public orvalen::WeekdayWindow, private orvalen::LatestWindow<TForm3, Form3> {
    Q_OBJECT
public:
    // Builds the window without showing it; FormCreate() greets the user and
    // shows it. `mainWindow` is closed together with this window.
    explicit TForm3(QWidget* mainWindow = nullptr, const QString& clipPath = orvalen::LocateClip());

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

    void FormCreate() { greetAndShow(); }
    void Edit5Change() { dayChanged(); }
    void Edit6Change() { monthChanged(); }
    void Edit7Change() { yearChanged(); }
    void Edit5Click() { dayClicked(); }
    void Button4Click() { computePressed(); }
    void Button5Click() { exitPressed(); }
    void Button6Click() { aboutPressed(); }
};
