/*
 * Gives Form5 its storage, null until a window is assigned.
 */
#include "ui/AboutBg.h"

TForm5* Form5 = nullptr;
