#pragma once
#include "platform/accessibility/AccessibleTextWidget.h"

namespace orvalen::platform {

// A window that tells something as it opens: a message box, an About
// window. What it tells is its description: the one it was given (the
// message boxes give theirs), or else its labels' texts in reading order,
// less one that only repeats the window's title, worked out on each call.
// A message box is named and valued as Qt's own message box interface does:
// its title (its text where it has none), its text, its informative text as
// help.
//
// Screen readers read an alert's description as it opens, but each has its
// own way round it, and the alert serves all of them at once:
//   - Orca 43 reads an alert's texts that relate to nothing, then its
//     description: its texts label it (AccessibleQtWidgets.cpp), so the
//     description is read alone, once.
//   - Orca 48 and 51 read its description, or, where they leave that out,
//     the text of its text interface, and only failing both its texts of
//     three words or more that relate to nothing. Orca 51 leaves the role
//     and the description out whenever the alert becomes the active window
//     after the window it came from was deactivated (its focus then goes
//     from nothing to the alert, which it takes as the object it was on):
//     as every box and About window opens. So the alert also offers its
//     description as a text, read-only, in the window's language
//     (AccessibleTextWidget).
// Both forms are Orca's alone (OrcaForms.h): on Windows the alert is as Qt
// gives it to UI Automation, with neither.
class AccessibleAlert : public AccessibleTextWidget {
public:
    explicit AccessibleAlert(QWidget* window);
    using AccessibleTextWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

protected:
    // The text interface's text is the description.
    QString toldText() const override;
};

} // namespace orvalen::platform
