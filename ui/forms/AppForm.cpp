/*
 * Gives the shared weekday window its English form: the base builds the controls and does the
 * work, while this class adds names and handlers that lead back into it.
 */
#include "ui/forms/AppForm.h"

TForm1* Form1 = nullptr;

// The base constructor has already created the controls, so these const pointers merely alias
// them.
TForm1::TForm1(QWidget* mainWindow, const QString& clipPath)
    : WeekdayWindow(orvalen::Language::English, mainWindow, clipPath)
    , LatestWindow(this)
    , Edit1(m_dayField), Edit2(m_monthField), Edit3(m_yearField), Edit4(m_resultField)
    , Label1(m_dayLabel), Label2(m_monthLabel), Label3(m_yearLabel), Label4(m_makerLabel)
    , Button1(m_computeButton), Button2(m_exitButton), Button3(m_aboutButton)
    , Gauge1(m_gauge), Panel1(m_panel), Animate1(m_animation)
{
    // Matched by position: fields, labels, buttons, gauge, panel, animation. Swapping two names
    // misnames both controls.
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
