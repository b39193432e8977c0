#pragma once
#include "ui/ClipLocation.h"
#include "ui/forms/LatestWindow.h"
#include "ui/forms/WeekdayWindow.h"

class TForm1;

// The one English weekday window of the run, once created.
extern TForm1* Form1;

// The English weekday window.
class TForm1 : public orvalen::WeekdayWindow, private orvalen::LatestWindow<TForm1, Form1> {
    Q_OBJECT
public:
    // Builds the window without showing it; FormCreate() greets the user and
    // shows it. `mainWindow` is closed together with this window.
    explicit TForm1(QWidget* mainWindow = nullptr, const QString& clipPath = orvalen::LocateClip());

    orvalen::platform::FieldEdit* const Edit1;  // day
    orvalen::platform::FieldEdit* const Edit2;  // month
    orvalen::platform::FieldEdit* const Edit3;  // year
    orvalen::platform::FieldEdit* const Edit4;  // result
    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLabel* const Label4;                       // maker
    QPushButton* const Button1;                 // compute
    QPushButton* const Button2;                 // exit
    QPushButton* const Button3;                 // About
    orvalen::platform::PieGauge* const Gauge1;
    QFrame* const Panel1;
    orvalen::platform::AnimationControl* const Animate1;

    void FormCreate() { greetAndShow(); }
    void Edit1Change() { dayChanged(); }
    void Edit2Change() { monthChanged(); }
    void Edit3Change() { yearChanged(); }
    void Edit1Click() { dayClicked(); }
    void Button1Click() { computePressed(); }
    void Button2Click() { exitPressed(); }
    void Button3Click() { aboutPressed(); }
};
