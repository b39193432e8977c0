#pragma once
// Test helper: reads what screen readers ask of the interfaces QAccessible
// makes for widgets, once through ours and once through Qt's own (while our
// factory stands aside), and tells where the two differ, but for the
// differences a table names as made on purpose.
//
//   Comparison comparison(kDeliberate, OursExpected);
//   comparison.compare(WidgetsOf(window));
//   QVERIFY2(comparison.misfits.isEmpty(), ...);
//
// Qt's own factory for its widgets is not public: QApplication installs it
// first, and QAccessible asks it only once every factory installed after it
// (ours) has declined. So Qt's interfaces are had from QAccessible itself
// while ours declines everything (QtInterfacesOnly). QAccessible keeps the
// interface it made for an object, so before either side is asked, the
// interfaces the other side made are deleted (deleteAccessibleInterface),
// for the widgets and for all they relate to. The same widgets are read
// both ways, so that their places, relations and states are the same.

#include "platform/accessibility/AccessibleFactory.h"
#include "platform/accessibility/AccessibleQtWidgets.h"

#include <QAccessible>
#include <QLocale>
#include <QMap>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <span>

// What one interface tells, aspect by aspect, as text.
using Reading = QMap<QString, QString>;

inline QString PathOf(const QObject* object)
{
    if (!object)
        return QStringLiteral("(nothing)");
    QStringList steps;
    for (const QObject* step = object; step; step = step->parent()) {
        QString name = step->objectName();
        if (name.isEmpty()) {
            int index = 0;
            if (const QObject* parent = step->parent())
                for (const QObject* sibling : parent->children()) {
                    if (sibling == step)
                        break;
                    index += sibling->metaObject() == step->metaObject();
                }
            name = QStringLiteral("%1[%2]").arg(QLatin1String(step->metaObject()->className())).arg(index);
        }
        steps.prepend(name);
        if (step->isWidgetType() && static_cast<const QWidget*>(step)->isWindow())
            break;
    }
    return steps.join(u'/');
}

inline QString Place(QSize size, QPoint at)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(size.width()).arg(size.height()).arg(at.x()).arg(at.y());
}

inline QString Listed(const QStringList& items)
{
    QStringList quoted;
    for (const QString& item : items)
        quoted << u'"' + item + u'"';
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

inline QString RelationName(QAccessible::Relation relation)
{
    switch (int(relation)) {
    case QAccessible::Label: return QStringLiteral("Label");
    case QAccessible::Labelled: return QStringLiteral("Labelled");
    case QAccessible::Controller: return QStringLiteral("Controller");
    case QAccessible::Controlled: return QStringLiteral("Controlled");
    default: return QStringLiteral("0x%1").arg(int(relation), 0, 16);
    }
}

#define STATE_FLAGS(X)                                                                                      \
    X(disabled) X(selected) X(focusable) X(focused) X(pressed) X(checkable) X(checked) X(checkStateMixed)   \
    X(readOnly) X(hotTracked) X(defaultButton) X(expanded) X(collapsed) X(busy) X(expandable) X(marqueed)   \
    X(animated) X(invisible) X(offscreen) X(sizeable) X(movable) X(selfVoicing) X(selectable) X(linked)      \
    X(traversed) X(multiSelectable) X(extSelectable) X(passwordEdit) X(hasPopup) X(modal) X(active)          \
    X(invalid) X(editable) X(multiLine) X(selectableText) X(supportsAutoCompletion) X(searchEdit)

inline void ReadInterfaces(QAccessibleInterface* interface, Reading& reading)
{
    const std::pair<QAccessible::InterfaceType, const char*> kinds[] = {
        {QAccessible::TextInterface, "text"}, {QAccessible::EditableTextInterface, "editable text"},
        {QAccessible::ValueInterface, "value"}, {QAccessible::ActionInterface, "action"},
        {QAccessible::ImageInterface, "image"}, {QAccessible::TableInterface, "table"},
        {QAccessible::TableCellInterface, "table cell"}, {QAccessible::HyperlinkInterface, "hyperlink"},
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        {QAccessible::SelectionInterface, "selection"},
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        {QAccessible::AttributesInterface, "attributes"},
#endif
    };
    QStringList offered;
    for (const auto& [kind, name] : kinds)
        if (interface->interface_cast(kind))
            offered << QLatin1String(name);
    reading[QStringLiteral("interfaces")] = offered.join(QStringLiteral(", "));

    if (QAccessibleActionInterface* actions = interface->actionInterface()) {
        const QStringList names = actions->actionNames();
        reading[QStringLiteral("actions")] = Listed(names);
        for (const QString& name : names)
            reading[QStringLiteral("keys of ") + name] = Listed(actions->keyBindingsForAction(name));
    }
    if (QAccessibleTextInterface* text = interface->textInterface()) {
        int start = -1;
        int end = -1;
        const QString attributes = text->attributes(0, &start, &end);
        reading[QStringLiteral("text: attributes")] =
            QStringLiteral("\"%1\" %2..%3").arg(attributes).arg(start).arg(end);
        reading[QStringLiteral("text: characters")] = QString::number(text->characterCount());
        reading[QStringLiteral("text: content")] = text->text(0, text->characterCount());
        reading[QStringLiteral("text: cursor")] = QString::number(text->cursorPosition());
        reading[QStringLiteral("text: selections")] = QString::number(text->selectionCount());
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (auto* attributes =
            static_cast<QAccessibleAttributesInterface*>(interface->interface_cast(QAccessible::AttributesInterface))) {
        const QMetaEnum keys = QMetaEnum::fromType<QAccessible::Attribute>();
        for (const QAccessible::Attribute key : attributes->attributeKeys()) {
            const QVariant value = attributes->attributeValue(key);
            reading[QStringLiteral("attribute ") + QLatin1String(keys.valueToKey(int(key)))] =
                value.metaType() == QMetaType::fromType<QLocale>() ? value.value<QLocale>().name() : value.toString();
        }
    }
#endif
    if (QAccessibleValueInterface* value = interface->valueInterface()) {
        reading[QStringLiteral("value: current")] = value->currentValue().toString();
        reading[QStringLiteral("value: range")] =
            value->minimumValue().toString() + QStringLiteral("..") + value->maximumValue().toString();
        reading[QStringLiteral("value: step")] = value->minimumStepSize().toString();
    }
    if (QAccessibleImageInterface* image = interface->imageInterface()) {
        reading[QStringLiteral("image: description")] = image->imageDescription();
        reading[QStringLiteral("image: place")] = Place(image->imageSize(), image->imagePosition());
    }
}

// Everything a screen reader asks an interface; what it relates to is added
// to `touched`, since asking makes those objects interfaces too.
inline Reading Read(QAccessibleInterface* interface, QList<QPointer<QObject>>& touched)
{
    Reading reading;
    if (!interface) {
        reading[QStringLiteral("role")] = QStringLiteral("(no interface)");
        return reading;
    }
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    reading[QStringLiteral("role")] = QLatin1String(roles.valueToKey(interface->role()));
    const QAccessible::State state = interface->state();
#define READ_FLAG(flag) \
    reading[QStringLiteral("state " #flag)] = state.flag ? QStringLiteral("yes") : QStringLiteral("no");
    STATE_FLAGS(READ_FLAG)
#undef READ_FLAG
    const std::pair<QAccessible::Text, const char*> texts[] = {
        {QAccessible::Name, "Name"}, {QAccessible::Description, "Description"}, {QAccessible::Value, "Value"},
        {QAccessible::Help, "Help"}, {QAccessible::Accelerator, "Accelerator"}};
    for (const auto& [text, name] : texts)
        reading[QStringLiteral("text ") + QLatin1String(name)] = interface->text(text);
    const QRect rect = interface->rect();
    reading[QStringLiteral("rect")] = Place(rect.size(), rect.topLeft());
    QStringList children;
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface* child = interface->child(i);
        children << PathOf(child ? child->object() : nullptr);
        if (child)
            touched << child->object();
    }
    reading[QStringLiteral("children")] = Listed(children);
    QStringList relations;
    for (const auto& [other, relation] : interface->relations()) {
        relations << RelationName(relation) + QStringLiteral(" ") + PathOf(other ? other->object() : nullptr);
        if (other)
            touched << other->object();
    }
    relations.sort();
    reading[QStringLiteral("relations")] = Listed(relations);
    ReadInterfaces(interface, reading);
    return reading;
}

// A difference from Qt's made on purpose: for which widgets, in which aspect
// (or aspects, a name ending in '*' standing for all that start so), when
// `holds` (if given) says so of ours and Qt's, and why.
struct Deliberate {
    const char* widgets;
    bool (*concerns)(const QWidget* widget);
    const char* aspect;
    bool (*holds)(const QWidget* widget, const QString& ours, const QString& qts);
    const char* why;
    bool inForce = true;
};

inline bool Matches(const char* aspect, const QString& name)
{
    const QString pattern = QLatin1String(aspect);
    return pattern.endsWith(u'*') ? name.startsWith(pattern.chopped(1)) : name == pattern;
}

inline void Forget(const QList<QPointer<QObject>>& objects)
{
    for (const QPointer<QObject>& object : objects)
        if (object)
            if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
}

inline QList<QWidget*> WidgetsOf(QWidget* window)
{
    return QList<QWidget*>{window} + window->findChildren<QWidget*>();
}

class Comparison {
public:
    Comparison(std::span<const Deliberate> deliberate, bool (*oursExpected)(const QWidget* widget))
        : m_deliberate(deliberate), m_oursExpected(oursExpected)
    {
    }

    // Reads the widgets through ours and through Qt's interfaces. `change`, if
    // given, is made once ours are made and before they are read, as widgets
    // change while a screen reader holds their interfaces.
    void compare(const QList<QWidget*>& widgets, const std::function<void()>& change = {})
    {
        QList<QPointer<QObject>> touched(widgets.begin(), widgets.end());
        Forget(touched);
        QList<QAccessibleInterface*> ourInterfaces;
        for (QWidget* widget : widgets)
            ourInterfaces << QAccessible::queryAccessibleInterface(widget);
        if (change)
            change();
        QList<Reading> ours;
        for (qsizetype i = 0; i < widgets.size(); ++i) {
            const bool isOurs = dynamic_cast<orvalen::platform::AccessibleShownWidget*>(ourInterfaces[i]) != nullptr;
            if (isOurs != m_oursExpected(widgets[i]))
                misfits << PathOf(widgets[i])
                        + (isOurs ? QStringLiteral(": ours unasked") : QStringLiteral(": not ours"));
            ours << Read(ourInterfaces[i], touched);
        }
        Forget(touched);
        QList<Reading> qts;
        {
            const orvalen::platform::QtInterfacesOnly qtOnly;
            for (QWidget* widget : widgets) {
                QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
                if (dynamic_cast<orvalen::platform::AccessibleShownWidget*>(interface))
                    misfits << PathOf(widget) + QStringLiteral(": ours, where Qt's was asked for");
                qts << Read(interface, touched);
            }
        }
        Forget(touched);
        for (qsizetype i = 0; i < widgets.size(); ++i)
            compareReadings(widgets[i], ours[i], qts[i]);
        qtReadings += qts;
        compared += int(widgets.size());
    }

    QStringList misfits;
    QSet<int> needed; // of the deliberate differences, by index
    int compared = 0;
    QList<Reading> qtReadings;

private:
    std::span<const Deliberate> m_deliberate;
    bool (*m_oursExpected)(const QWidget* widget);

    void compareReadings(const QWidget* widget, const Reading& ours, const Reading& qts)
    {
        QStringList aspects = ours.keys() + qts.keys();
        aspects.removeDuplicates();
        for (const QString& aspect : aspects) {
            const QString mine = ours.value(aspect, QStringLiteral("(none)"));
            const QString theirs = qts.value(aspect, QStringLiteral("(none)"));
            if (mine == theirs)
                continue;
            int excuse = -1;
            for (int i = 0; i < int(m_deliberate.size()) && excuse < 0; ++i) {
                const Deliberate& d = m_deliberate[size_t(i)];
                if (d.inForce && d.concerns(widget) && Matches(d.aspect, aspect)
                    && (!d.holds || d.holds(widget, mine, theirs)))
                    excuse = i;
            }
            if (excuse >= 0)
                needed.insert(excuse);
            else
                misfits << QStringLiteral("%1 (%2), %3: ours %4, Qt's %5")
                               .arg(PathOf(widget), QLatin1String(widget->metaObject()->className()), aspect,
                                    mine, theirs);
        }
    }
};

#undef STATE_FLAGS
