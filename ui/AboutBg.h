#pragma once
#include "AboutWindow.h"

class TForm5 : public orvalen::AboutWindow {
    Q_OBJECT
public:
    TForm5();
};

// The latest Bulgarian About window; earlier ones stay open on their own.
extern TForm5* Form5;
