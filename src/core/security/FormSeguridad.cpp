#include "core/security/FormSeguridad.h"

#include "core/security/AppDBSeguridad.h"
#include "platform/forms/Components.h"

#include <QWidget>

namespace {

/// Invalid for a type that is not applied.
QVariant typedValue(const TPropValue& entry)
{
    static const QStringList yes{"1", "SI", "S", "YES", "Y", "TRUE", "VERDADERO", "VERDAD", "V"};
    const QString type = entry.Tipo.toLower();
    if (type == "boolean")
        return yes.contains(entry.Valor, Qt::CaseInsensitive);
    if (type == "integer")
        return entry.Valor.toInt();
    if (type == "float")
        return entry.Valor.toDouble();
    return type == "string" ? entry.Valor : QVariant();
}

/// Nobody can ever be refused a component that is not declared, so asking for one is a slip in the code.
void checkDeclared(const rights::ProtectedForm& form, const QString& component)
{
    if (!form.declares(component))
        qCritical() << form.className << "does not declare" << component;
}

}  // namespace

void TFormSeguridad::RestauraPropiedades()
{
    for (; !m_changes.empty(); m_changes.pop_back()) {
        if (const Change& change = m_changes.back(); change.component)
            forms::setComponentProperty(change.component, change.property, change.earlierValue);
    }

    // All are read before any is set: a hidden action reads as disabled too.
    std::vector<QVariant> values;
    for (const TPropValue& entry : AppDBSeguridad1.CargaLista(m_form.className)) {
        const QVariant value = typedValue(entry);
        QObject* component = entry.Valor.isEmpty() ? nullptr : forms::findComponent(m_owner, entry.Componente);
        if (component && value.isValid()) {
            m_changes.push_back({component, entry.Propiedad, forms::componentProperty(component, entry.Propiedad)});
            values.push_back(value);
        }
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] != m_changes[i].earlierValue)
            forms::setComponentProperty(m_changes[i].component, m_changes[i].property, values[i]);
    }
}

QString TFormSeguridad::ValorPropiedad(const QString& component, const QString& property) const
{
    checkDeclared(m_form, component);
    return AppDBSeguridad1.value(m_form.className, component, property);
}

bool TFormSeguridad::allows(const QString& component) const
{
    checkDeclared(m_form, component);
    return AppDBSeguridad1.allows(m_form.className, component);
}
