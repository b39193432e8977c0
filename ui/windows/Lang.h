#pragma once
// The language window: the program's main window. It asks for a language,
// hides itself for good and opens the weekday window of that language.
// Closing it ends the program.

#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TForm2 : public QWidget {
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

extern TForm2* Form2;
