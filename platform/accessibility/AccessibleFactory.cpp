#include "platform/accessibility/AccessibleFactory.h"

#include "platform/accessibility/AccessibleAlert.h"
#include "platform/accessibility/AccessibleQtWidgets.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QVariant>

namespace orvalen::platform {
namespace {

constexpr char kRoleProperty[] = "orvalenAccessibleRole";

// The interfaces of our own controls, by class name; filled by the controls
// themselves, so this room needs to know none of them.
QHash<QString, AccessibleMaker>& RegisteredClasses()
{
    static QHash<QString, AccessibleMaker> classes;
    return classes;
}

// How many QtInterfacesOnly are alive: the factory stands aside while any
// is, and they may nest.
int& OpenQtInterfacesOnlyScopes()
{
    static int open = 0;
    return open;
}

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType() || OpenQtInterfacesOnlyScopes() > 0)
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (const AccessibleMaker make = RegisteredClasses().value(className))
        return make(widget);
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid() && role.toInt() == QAccessible::AlertMessage)
        return new AccessibleAlert(widget);
    if (role.isValid())
        return new AccessibleShownWidget(widget, QAccessible::Role(role.toInt()));
    // Qt's message boxes, with what the alert adds to Qt's own.
    if (className == QLatin1String("QMessageBox"))
        return new AccessibleAlert(widget);
    // Every label and button, ours and those of Qt's boxes.
    if (className == QLatin1String("QLabel"))
        return new AccessibleLabel(static_cast<QLabel*>(object));
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QRadioButton")
        || className == QLatin1String("QCheckBox"))
        return new AccessibleButton(static_cast<QAbstractButton*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleWidgets()
{
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}

void RegisterAccessibleClass(const QMetaObject& metaObject, AccessibleMaker make)
{
    InstallAccessibleWidgets();
    RegisteredClasses().insert(QLatin1String(metaObject.className()), make);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    InstallAccessibleWidgets();
    widget->setProperty(kRoleProperty, int(role));
    ForgetInterfaceMadeTooEarly(widget, role);
}

// NoRole: any interface of ours will do.
void ForgetInterfaceMadeTooEarly(QWidget* widget, QAccessible::Role role)
{
    if (!QAccessible::isActive() || OpenQtInterfacesOnlyScopes() > 0)
        return;
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    const bool ours = dynamic_cast<AccessibleShownWidget*>(made) && (role == QAccessible::NoRole || made->role() == role);
    if (made && !ours)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QtInterfacesOnly::QtInterfacesOnly()
{
    ++OpenQtInterfacesOnlyScopes();
}

QtInterfacesOnly::~QtInterfacesOnly()
{
    --OpenQtInterfacesOnlyScopes();
}

} // namespace orvalen::platform
