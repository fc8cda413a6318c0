#pragma once

#include "core/security/ProtectedForm.h"

#include <QPointer>
#include <QVariant>

class QWidget;

/// The rights of one window or frame, which holds it as `FormSeguridad1` and calls RestauraPropiedades() once its
/// components exist. They are the software level's, overridden by the profile's and then by the user's.
class TFormSeguridad {
public:
    TFormSeguridad(QWidget* owner, const rights::ProtectedForm& form) : m_owner(owner), m_form(form) {}

    /// Undoes what earlier rights did to the components, and applies the present ones.
    void RestauraPropiedades();

    /// The stored value of a declared component's property: "NO" refuses, anything else allows.
    QString ValorPropiedad(const QString& component, const QString& property) const;

    /// False when the rights hide or disable the component, or make it read-only.
    bool allows(const QString& component) const;

private:
    struct Change {
        QPointer<QObject> component;
        QString property;
        QVariant earlierValue;
    };

    QWidget* m_owner;
    const rights::ProtectedForm& m_form;
    std::vector<Change> m_changes;
};
