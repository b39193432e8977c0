#include "platform/accessibility/AccessibleFactory.h"

#include "platform/accessibility/AccessibleQtWidgets.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace orvalen::platform {
namespace {

constexpr char kRoleProperty[] = "orvalenAccessibleRole";

// The texts of a window's labels in reading order (top to bottom, then left
// to right), less one that repeats the window's title, joined by spaces.
QString DescriptionFromLabels(const QWidget* window)
{
    QList<const QLabel*> labels;
    for (const QLabel* label : window->findChildren<const QLabel*>())
        if (!label->text().isEmpty() && label->isVisibleTo(window) && label->text() != window->windowTitle())
            labels << label;
    const auto place = [window](const QLabel* label) { return label->mapTo(window, QPoint(0, 0)); };
    std::stable_sort(labels.begin(), labels.end(), [&place](const QLabel* a, const QLabel* b) {
        const QPoint pa = place(a), pb = place(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts.join(u' ');
}

// A window that tells something as it opens (the About windows). Orca 48
// reads an alert's description, and of its labels only those of three words
// or more ("Version 1.0" and the like stay silent). So the description is
// the alert's labels in reading order, less one that only repeats the
// window's name. Orca 43 reads the labels instead, unless they label the
// alert (see AccessibleQtWidgets.cpp). Made on each call, as the labels
// read now.
class AccessibleAlert : public AccessibleShownWidget {
public:
    explicit AccessibleAlert(QWidget* window) : AccessibleShownWidget(window, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = AccessibleShownWidget::text(t);
        if (t == QAccessible::Description && text.isEmpty())
            text = DescriptionFromLabels(widget());
        return text;
    }
};

// The interfaces of our own controls, by class name; filled by the controls
// themselves, so this room needs to know none of them.
QHash<QString, AccessibleMaker>& RegisteredClasses()
{
    static QHash<QString, AccessibleMaker> classes;
    return classes;
}

int& StandingAside()
{
    static int depth = 0;
    return depth;
}

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType() || StandingAside() > 0)
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (const AccessibleMaker make = RegisteredClasses().value(className))
        return make(widget);
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid() && role.toInt() == QAccessible::AlertMessage)
        return new AccessibleAlert(widget);
    if (role.isValid())
        return new AccessibleShownWidget(widget, QAccessible::Role(role.toInt()));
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
}

QtInterfacesOnly::QtInterfacesOnly()
{
    ++StandingAside();
}

QtInterfacesOnly::~QtInterfacesOnly()
{
    --StandingAside();
}

} // namespace orvalen::platform
