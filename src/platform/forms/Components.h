#pragma once

#include <QObject>
#include <QVariant>

/// Stored rights and texts address a window's components, and their properties, by name and ignoring case.
namespace forms {

/// The window's named widgets, actions and datasets, without those inside its frames and dialogs.
QObjectList componentsOf(const QObject* owner);
/// Null when the window has none of that name.
QObject* findComponent(const QObject* owner, const QString& name);

/// Reads "Visible", "Enabled", "TabVisible" or any Qt property ("Readonly", "Edicion") as the component itself has it,
/// whatever its parents say. Invalid when it has no such property.
QVariant componentProperty(const QObject* component, const QString& property);
/// False when the component has no such property.
bool setComponentProperty(QObject* component, const QString& property, const QVariant& value);

/// Gives a new object its name, in the middle of an expression.
template <typename T>
T* named(const QString& name, T* object)
{
    object->setObjectName(name);
    return object;
}

}  // namespace forms
