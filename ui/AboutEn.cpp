/*
 * Gives Form4 its storage, null until a window is assigned.
 */
#include "ui/AboutEn.h"

TForm4* Form4 = nullptr;
