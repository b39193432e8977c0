#include "AboutBg.h"

TForm5* Form5 = nullptr;

TForm5::TForm5() : AboutWindow(orvalen::Language::Bulgarian) {}
