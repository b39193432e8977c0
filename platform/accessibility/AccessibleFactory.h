#pragma once
#include <QAccessible>
#include <QWidget>

namespace orvalen::platform {

// Makes Qt's labels and buttons known to screen readers as Qt makes them,
// but visible to screen readers from the start (see AccessibleQtWidgets.h),
// widgets given a role by SetAccessibleRole by that role, and our own
// controls by the interfaces they registered. Installed once; every control
// and window that relies on it installs it first.
void InstallAccessibleWidgets();

// How screen readers get to know widgets of one class of ours.
using AccessibleMaker = QAccessibleInterface* (*)(QWidget* widget);

// Registers the interface for widgets of exactly that class (the controls
// register theirs as the first of them is made), and installs the factory.
void RegisterAccessibleClass(const QMetaObject& metaObject, AccessibleMaker make);

// Lets go of an interface Qt made for the widget before ours could be: Qt
// 6.11 makes one as soon as a widget is given its parent, while a screen
// reader listens, before the widget's own constructor has run (and so
// before its class or role is known). The next asking then makes ours.
void ForgetInterfaceMadeTooEarly(QWidget* widget, QAccessible::Role role);

// The same for a control of ours, once per run, its interface made from the
// control: RegisterAccessibleControl<FieldEdit, AccessibleFieldEdit>(this)
// in the control's constructor.
template <class Control, class Interface>
void RegisterAccessibleControl(Control* control)
{
    static const bool registered = (RegisterAccessibleClass(Control::staticMetaObject,
                                                            [](QWidget* widget) -> QAccessibleInterface* {
                                                                return new Interface(static_cast<Control*>(widget));
                                                            }),
                                    true);
    Q_UNUSED(registered);
    ForgetInterfaceMadeTooEarly(control, QAccessible::NoRole);
}

// Gives a plain widget the role screen readers should know it by, where
// Qt's own guess misleads them: Qt calls a top-level QWidget a "client"
// (AT-SPI "filler") rather than a window, and a plain QFrame a "border",
// which AT-SPI presents as a "frame", a top-level window; Orca then drops
// every focus event inside that "window" because it is never active.
// Call it while the widget is being built, before it is shown or named.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// While one lives, the factory stands aside and QAccessible makes Qt's own
// interfaces, as for a program without ours: the tests hold ours against
// them. QAccessible keeps the interface it made for an object until the
// object goes or the interface is deleted (deleteAccessibleInterface), so
// one made before, or during, its life stays in use after it.
class QtInterfacesOnly {
public:
    QtInterfacesOnly();
    ~QtInterfacesOnly();
    QtInterfacesOnly(const QtInterfacesOnly&) = delete;
    QtInterfacesOnly& operator=(const QtInterfacesOnly&) = delete;
};

} // namespace orvalen::platform
