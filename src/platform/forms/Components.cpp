#include "platform/forms/Components.h"

#include "platform/forms/Form.h"
#include "platform/forms/Tabs.h"

#include <QMetaProperty>

namespace forms {

namespace {

bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QMetaProperty propertyOf(const QObject* object, const QString& name)
{
    const QMetaObject* type = object->metaObject();
    for (int index = type->propertyCount() - 1; index >= 0; --index)
        if (same(name, type->property(index).name()))
            return type->property(index);
    return {};
}

}  // namespace

QObjectList componentsOf(const QObject* owner)
{
    QObjectList components;
    for (QObject* child : owner->children()) {
        if (qobject_cast<QDialog*>(child) || qobject_cast<Form*>(child))
            continue;
        if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
            components << child;
        if (!qobject_cast<Frame*>(child))
            components << componentsOf(child);
    }
    return components;
}

QObject* findComponent(const QObject* owner, const QString& name)
{
    for (QObject* component : componentsOf(owner))
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

QVariant componentProperty(const QObject* component, const QString& property)
{
    if (const auto* widget = qobject_cast<const QWidget*>(component)) {
        const QTabWidget* tabs = tabsOf(widget);
        if (tabs && (same(property, "TabVisible") || same(property, "Visible")))
            return tabs->isTabVisible(tabs->indexOf(widget));
        if (same(property, "Visible"))
            return !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
        if (same(property, "Enabled"))
            return !widget->testAttribute(Qt::WA_ForceDisabled);
    }
    return propertyOf(component, property).read(component);
}

bool setComponentProperty(QObject* component, const QString& property, const QVariant& value)
{
    const auto* widget = qobject_cast<QWidget*>(component);
    QTabWidget* tabs = widget ? tabsOf(widget) : nullptr;
    if (tabs && (same(property, "TabVisible") || same(property, "Visible"))) {
        tabs->setTabVisible(tabs->indexOf(widget), value.toBool());
        return true;
    }
    return propertyOf(component, property).write(component, value);
}

}  // namespace forms
