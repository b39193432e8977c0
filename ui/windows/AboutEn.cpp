/*
 * Defines Form4, the pointer TForm4's LatestWindow base is bound to.
 */
#include "ui/windows/AboutEn.h"

TForm4* Form4 = nullptr;
