#pragma once

#include "core/security/RightsRows.h"

namespace admin {

enum class Access { Unset = -1, Hidden = 0, Disabled = 1, ReadOnly = 2, Full = 3 };

struct RightsNode {
    QString ventana;  ///< the form's class name
    QString compo;
    QString caption;
    qint64 item = 0;
    qint64 grupo = 0;
    rights::Kind consulta = rights::Kind::Control;
    Access estado = Access::Full;
    Access estatP = Access::Unset;  ///< what the profile's row says
    bool modificado = false;

    /// Whether the editor offers that state for this kind of node.
    bool offers(Access access) const;
};

/// What the rights editor works on: every protected component, with the state that a profile or a user gives it.
class RightsTree {
public:
    /// Builds the nodes from the form rows, leaving out what the software level locks. Parents come first.
    void CargaDatos(std::vector<rights::Row> rows, const QString& level);

    /// Shows a profile's states; PintaUsuario() then lays a user's over them.
    void PintaPerfil(int profile);
    void PintaUsuario(const QString& user);

    /// Gives a node the state, and its sub-tree the nearest that each kind has.
    void CambiaItems(qint64 item, Access access);

    /// Stores the changed nodes for the profile or user painted last, in one transaction.
    void store(db::Connection& db);

    const std::vector<RightsNode>& nodes() const { return m_nodes; }

private:
    void paint(const QString& holder, bool isProfile);

    std::vector<rights::Row> m_rows;
    std::vector<RightsNode> m_nodes;
    QString m_holder;
    bool m_holderIsProfile = true;
};

}  // namespace admin
