/*
 * Defines the global that TForm5's LatestWindow base fills and empties.
 */
#include "ui/forms/AboutBg.h"

TForm5* Form5 = nullptr;
