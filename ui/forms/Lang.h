#pragma once
// The language window: the program's main window. It asks for a language,
// hides itself for good and opens the weekday window of that language.
// Closing it ends the program.

#include "ui/forms/LatestWindow.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TForm2;

// The language window of the run, from its creation until it is destroyed.
extern TForm2* Form2;

class TForm2 : public QWidget, private orvalen::LatestWindow<TForm2, Form2> {
    Q_OBJECT
public:
    TForm2();

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_preparedNextWindow = false;
};

namespace orvalen {

// The application owns every window: they are hidden when closed and only
// destroyed here, at the very end. Children go with their parents, and each
// window's global (Form1 to Form5) empties as its window goes.
void DestroyWindows();

} // namespace orvalen
