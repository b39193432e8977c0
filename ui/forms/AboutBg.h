#pragma once
#include "ui/forms/AboutWindow.h"
#include "ui/forms/LatestWindow.h"

class TForm5;

// The latest Bulgarian About window while it is open; earlier ones stay open on
// their own.
extern TForm5* Form5;

class TForm5 : public orvalen::AboutWindow, private orvalen::LatestWindow<TForm5, Form5> {
    Q_OBJECT
public:
    TForm5() : AboutWindow(orvalen::Language::Bulgarian), LatestWindow(this) {}
};
