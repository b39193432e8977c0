/*
 * Holds the pointer to the newest open TForm4, null without one.
 */
#include "ui/forms/AboutEn.h"

TForm4* Form4 = nullptr;
