#pragma once
#include "AboutWindow.h"

class TForm4 : public orvalen::AboutWindow {
    Q_OBJECT
public:
    TForm4();
    ~TForm4() override;
};

// The latest English About window while it is open; earlier ones stay open on
// their own.
extern TForm4* Form4;
