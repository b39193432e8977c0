#include "AboutBg.h"

TForm5* Form5 = nullptr;

TForm5::TForm5() : AboutWindow(orvalen::Language::Bulgarian) {}

TForm5::~TForm5()
{
    if (Form5 == this)
        Form5 = nullptr;
}
