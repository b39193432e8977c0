#pragma once
#include "AboutWindow.h"

class TForm5 : public orvalen::AboutWindow {
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;
};

// The latest Bulgarian About window while it is open; earlier ones stay open on
// their own.
extern TForm5* Form5;
