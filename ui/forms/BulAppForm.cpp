/*
 * Sets up the Bulgarian weekday window over the shared base, which picks layout and texts by the
 * language passed here; events pass through this class's handlers back to the base.
 */
#include "ui/forms/BulAppForm.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* mainWindow, const QString& clipPath)
    : WeekdayWindow(orvalen::Language::Bulgarian, mainWindow, clipPath)
    , LatestWindow(this)
    , Edit5(m_dayField), Edit6(m_monthField), Edit7(m_yearField), Edit8(m_resultField)
    , Label5(m_dayLabel), Label6(m_monthLabel), Label7(m_yearLabel), Label8(m_makerLabel)
    , Button4(m_computeButton), Button5(m_exitButton), Button6(m_aboutButton)
    , Gauge2(m_gauge), Panel2(m_panel), Animate2(m_animation)
{
    // One name per control, fourteen in all; only an assertion checks the count, so without it a
    // shorter list is read past its end.
    nameControls({"Edit5", "Edit6", "Edit7", "Edit8", "Label5", "Label6", "Label7", "Label8",
                  "Button4", "Button5", "Button6", "Gauge2", "Panel2", "Animate2"});
    // Designated initializers must follow the order in which Handlers declares its members.
    connectHandlers({.dayChange = [this] { Edit5Change(); },
                     .monthChange = [this] { Edit6Change(); },
                     .yearChange = [this] { Edit7Change(); },
                     .dayClick = [this] { Edit5Click(); },
                     .computeClick = [this] { Button4Click(); },
                     .exitClick = [this] { Button5Click(); },
                     .aboutClick = [this] { Button6Click(); }});
}
