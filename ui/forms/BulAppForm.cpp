#include "ui/forms/BulAppForm.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* mainWindow, const QString& clipPath)
    : WeekdayWindow(orvalen::Language::Bulgarian, mainWindow, clipPath)
    , LatestWindow(this)
    , Edit5(dayField), Edit6(monthField), Edit7(yearField), Edit8(resultField)
    , Label5(dayLabel), Label6(monthLabel), Label7(yearLabel), Label8(makerLabel)
    , Button4(computeButton), Button5(exitButton), Button6(aboutButton)
    , Gauge2(gauge), Panel2(panel), Animate2(animation)
{
    nameControls({"Edit5", "Edit6", "Edit7", "Edit8", "Label5", "Label6", "Label7", "Label8",
                  "Button4", "Button5", "Button6", "Gauge2", "Panel2", "Animate2"});
    connectHandlers({.dayChange = [this] { Edit5Change(); },
                     .monthChange = [this] { Edit6Change(); },
                     .yearChange = [this] { Edit7Change(); },
                     .dayClick = [this] { Edit5Click(); },
                     .computeClick = [this] { Button4Click(); },
                     .exitClick = [this] { Button5Click(); },
                     .aboutClick = [this] { Button6Click(); }});
}
