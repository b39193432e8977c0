#include "AboutEn.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : AboutWindow(orvalen::Language::English) {}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}
