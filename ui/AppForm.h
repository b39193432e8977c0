#pragma once
#include "ClipLocation.h"
#include "WeekdayWindow.h"

// The English weekday window.
class TForm1 : public orvalen::WeekdayWindow {
    Q_OBJECT
public:
    // Greets the user, then shows the window once the greeting box has been
    // dismissed. `mainWindow` is closed together with this window.
    explicit TForm1(QWidget* mainWindow = nullptr, const QString& clipPath = orvalen::LocateClip());
    ~TForm1() override;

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

    void FormCreate();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

// The one English weekday window of the run, once created.
extern TForm1* Form1;
