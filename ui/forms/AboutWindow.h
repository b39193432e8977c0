#pragma once
// The About window shared by both languages: product, version and maker over
// the maker's logo. Each press of a weekday window's About button opens a
// new one; closing one disposes of it.

#include "texts/LanguageTexts.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace orvalen {

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

    Language language() const { return m_language; }

    void Button1Click();

protected:
    explicit AboutWindow(Language language);

private:
    Language m_language;
};

// Creates a new About window of that language, remembers it as the latest
// (Form4 or Form5, empty again once that one is closed) and shows it without
// blocking the caller.
AboutWindow* OpenAboutWindow(Language language);

} // namespace orvalen
