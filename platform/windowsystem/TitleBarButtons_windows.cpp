#include "platform/windowsystem/TitleBarButtons.h"

namespace orvalen::platform {

// Qt's Windows plugin gives each window the native styles its flags ask
// for (system menu, minimize and maximize boxes, or none at all), and
// Windows draws exactly those: nothing to keep.
void KeepTitleBarButtonsAsAsked(QWidget*) {}

} // namespace orvalen::platform
