#pragma once
// Qt's own accessible interface for a widget, as a program without our
// factory would get it.

#include "platform/accessibility/AccessibleFactory.h"

#include <QAccessible>
#include <QWidget>

namespace qtfault {

// QAccessible keeps the first interface made for a widget, and our controls
// may have had theirs made as they were built: that one goes, and Qt's is
// made while our factory stands aside.
inline QAccessibleInterface* QtsOwnInterface(QWidget* widget)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    const orvalen::platform::QtInterfacesOnly qtOnly;
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace qtfault
