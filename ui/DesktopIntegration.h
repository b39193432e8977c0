#pragma once

class QApplication;

namespace orvalen {

// Ties the running program to the desktop it runs on: the menu entry it
// belongs to (Wayland's app id, the desktop portals) and Qt's own texts in
// the system's language. Called once, right after the application is made.
void JoinDesktop(QApplication& app);

} // namespace orvalen
