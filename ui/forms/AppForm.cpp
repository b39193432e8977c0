#include "ui/forms/AppForm.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* mainWindow, const QString& clipPath)
    : WeekdayWindow(orvalen::Language::English, mainWindow, clipPath)
    , LatestWindow(this)
    , Edit1(dayField), Edit2(monthField), Edit3(yearField), Edit4(resultField)
    , Label1(dayLabel), Label2(monthLabel), Label3(yearLabel), Label4(makerLabel)
    , Button1(computeButton), Button2(exitButton), Button3(aboutButton)
    , Gauge1(gauge), Panel1(panel), Animate1(animation)
{
    nameControls({"Edit1", "Edit2", "Edit3", "Edit4", "Label1", "Label2", "Label3", "Label4",
                  "Button1", "Button2", "Button3", "Gauge1", "Panel1", "Animate1"});
    connectHandlers({.dayChange = [this] { Edit1Change(); },
                     .monthChange = [this] { Edit2Change(); },
                     .yearChange = [this] { Edit3Change(); },
                     .dayClick = [this] { Edit1Click(); },
                     .computeClick = [this] { Button1Click(); },
                     .exitClick = [this] { Button2Click(); },
                     .aboutClick = [this] { Button3Click(); }});
}
