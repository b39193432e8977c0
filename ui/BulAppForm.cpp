/*
 * Turns the shared weekday window into its Bulgarian edition, with the same wiring as the English
 * form under other names. A signal from a widget passes through ReportingErrors to a handler here,
 * which forwards it to the base class's step for that role. Form3 gives other code access to the
 * window until it is destroyed.
 */
#include "BulAppForm.h"

#include "Application.h"
#include "FieldEdit.h"

#include <QPushButton>

using orvalen::platform::FieldEdit;
using orvalen::platform::ReportingErrors;

TForm3* Form3 = nullptr;

// These are second names for the base's widgets, not new ones: Edit5 and dayField point to the
// same field, so either name reaches it.
TForm3::TForm3(QWidget* mainWindow, const QString& clipPath)
    : WeekdayWindow(orvalen::Language::Bulgarian, mainWindow, clipPath)
    , Edit5(dayField), Edit6(monthField), Edit7(yearField), Edit8(resultField)
    , Label5(dayLabel), Label6(monthLabel), Label7(yearLabel), Label8(makerLabel)
    , Button4(computeButton), Button5(exitButton), Button6(aboutButton)
    , Gauge2(gauge), Panel2(panel), Animate2(animation)
{
    Form3 = this;
    nameControls({"Edit5", "Edit6", "Edit7", "Edit8", "Label5", "Label6", "Label7", "Label8",
                  "Button4", "Button5", "Button6", "Gauge2", "Panel2", "Animate2"});
    // A handler's error (a field that is no integer) goes to the application's
    // error box where it is thrown, not unwound through Qt.
    connect(Edit5, &FieldEdit::changed, this, ReportingErrors([this] { Edit5Change(); }));
    connect(Edit6, &FieldEdit::changed, this, ReportingErrors([this] { Edit6Change(); }));
    connect(Edit7, &FieldEdit::changed, this, ReportingErrors([this] { Edit7Change(); }));
    // Of the four fields, the day field alone has a click handler.
    connect(Edit5, &FieldEdit::clicked, this, ReportingErrors([this] { Edit5Click(); }));
    connect(Button4, &QPushButton::clicked, this, ReportingErrors([this] { Button4Click(); }));
    connect(Button5, &QPushButton::clicked, this, ReportingErrors([this] { Button5Click(); }));
    connect(Button6, &QPushButton::clicked, this, ReportingErrors([this] { Button6Click(); }));
    FormCreate();
}

TForm3::~TForm3()
{
    // Clears the pointer only if it is still this window's, so no dangling address stays behind.
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::FormCreate() { windowCreated(); }
void TForm3::Edit5Change() { dayChanged(); }
void TForm3::Edit6Change() { monthChanged(); }
void TForm3::Edit7Change() { yearChanged(); }
void TForm3::Edit5Click() { dayClicked(); }
void TForm3::Button4Click() { computePressed(); }
void TForm3::Button5Click() { exitPressed(); }
void TForm3::Button6Click() { aboutPressed(); }
