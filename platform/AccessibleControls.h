#pragma once
#include <QAccessible>

class QWidget;

namespace orvalen::platform {

// Makes our own controls known to screen readers the way Qt's own are: the
// pie gauge as a quiet progress indicator with its value and percentage, the
// animation as an animation, the fields as editable texts; Qt's labels and
// buttons as Qt makes them, but visible to screen readers from the start
// (see AccessibleQtWidgets.h). Installed once; every control and window
// that relies on it installs it first.
void InstallAccessibleControls();

// Gives a plain widget the role screen readers should know it by, where
// Qt's own guess misleads them: Qt calls a top-level QWidget a "client"
// (AT-SPI "filler") rather than a window, and a plain QFrame a "border",
// which AT-SPI presents as a "frame", a top-level window; Orca then drops
// every focus event inside that "window" because it is never active.
// Call it while the widget is being built, before it is shown or named.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace orvalen::platform
