/*
 * Turns the shared weekday window into its English edition. The constructor hands the language to
 * the base class, takes over the base's widgets under this form's own names, and connects their
 * signals to one-line handlers that forward to the base class's steps. The handlers keep no state,
 * so a change of behaviour belongs in WeekdayWindow.
 */
#include "AppForm.h"

#include "Application.h"
#include "FieldEdit.h"

#include <QPushButton>

using orvalen::platform::FieldEdit;
using orvalen::platform::ReportingErrors;

TForm1* Form1 = nullptr;

// The base constructor runs before these initialisers, so it must have set the widget pointers
// they copy.
TForm1::TForm1(QWidget* mainWindow, const QString& clipPath)
    : WeekdayWindow(orvalen::Language::English, mainWindow, clipPath)
    , Edit1(dayField), Edit2(monthField), Edit3(yearField), Edit4(resultField)
    , Label1(dayLabel), Label2(monthLabel), Label3(yearLabel), Label4(makerLabel)
    , Button1(computeButton), Button2(exitButton), Button3(aboutButton)
    , Gauge1(gauge), Panel1(panel), Animate1(animation)
{
    Form1 = this;
    // The names stand in the same order as the initialisers above.
    nameControls({"Edit1", "Edit2", "Edit3", "Edit4", "Label1", "Label2", "Label3", "Label4",
                  "Button1", "Button2", "Button3", "Gauge1", "Panel1", "Animate1"});
    // A handler's error (a field that is no integer) goes to the application's
    // error box where it is thrown, not unwound through Qt.
    connect(Edit1, &FieldEdit::changed, this, ReportingErrors([this] { Edit1Change(); }));
    connect(Edit2, &FieldEdit::changed, this, ReportingErrors([this] { Edit2Change(); }));
    connect(Edit3, &FieldEdit::changed, this, ReportingErrors([this] { Edit3Change(); }));
    connect(Edit1, &FieldEdit::clicked, this, ReportingErrors([this] { Edit1Click(); }));
    connect(Button1, &QPushButton::clicked, this, ReportingErrors([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, ReportingErrors([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, ReportingErrors([this] { Button3Click(); }));
    // Comes last, so the names, the connections and Form1 are in place before the greeting.
    FormCreate();
}

TForm1::~TForm1()
{
    // A pointer that already names another window is left alone.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate() { windowCreated(); }
void TForm1::Edit1Change() { dayChanged(); }
void TForm1::Edit2Change() { monthChanged(); }
void TForm1::Edit3Change() { yearChanged(); }
void TForm1::Edit1Click() { dayClicked(); }
void TForm1::Button1Click() { computePressed(); }
void TForm1::Button2Click() { exitPressed(); }
void TForm1::Button3Click() { aboutPressed(); }
