#pragma once

class QWidget;

namespace orvalen::platform {

// Enter (and the keypad's Enter) presses the push button that has the
// keyboard focus in this window, as on the desktops the windows come from
// and in GTK. Qt does so only in a QDialog, or for a button marked
// auto-default, which then also draws itself as the default button when
// focused; a plain window's buttons take only Space. The buttons keep their
// look. Held down, Enter presses once: its repeats would reach the next
// window. Call it once the window's buttons are made.
void EnterPressesFocusedButton(QWidget* window);

} // namespace orvalen::platform
