/*
 * Defines Form5, the pointer TForm5's LatestWindow base is bound to.
 */
#include "ui/windows/AboutBg.h"

TForm5* Form5 = nullptr;
