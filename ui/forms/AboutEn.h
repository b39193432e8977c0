#pragma once
#include "ui/forms/AboutWindow.h"
#include "ui/forms/LatestWindow.h"

class TForm4;

// The latest English About window while it is open; earlier ones stay open on
// their own.
extern TForm4* Form4;

class TForm4 : public orvalen::AboutWindow, private orvalen::LatestWindow<TForm4, Form4> {
    Q_OBJECT
public:
    TForm4() : AboutWindow(orvalen::Language::English), LatestWindow(this) {}
};
