#pragma once

#include "core/security/ProtectedForm.h"

#include <optional>

/// One property of one component, as a row of S_CONFIG gives it.
struct TPropValue {
    QString Componente;
    QString Propiedad;
    QString Valor;
    QString Tipo = "nada";  ///< "boolean", "string", "integer" or "float" in an item list
    QString Caption;
    qint64 Grupo = 0;       ///< the parent node in the editor's tree
    qint64 Item = 0;        ///< the node; its digits begin with its parent's
    QString Sobreescribir;  ///< "NO" in a level's row locks the value
    rights::Kind Consulta = rights::Kind::Control;
};

/// The XML of the rows. Forms and levels are item lists; profiles and users have one element per component.
namespace rights {

using Entries = std::vector<TPropValue>;

/// The entries of a document of either shape; nothing when it is not XML.
std::optional<Entries> parseDocument(const QString& xml);

QString itemListDocument(const Entries& entries);
QString componentsDocument(const Entries& entries);

/// The item list that describes a form, whose own node has that number.
Entries formEntries(const ProtectedForm& form, qint64 number);

}  // namespace rights
