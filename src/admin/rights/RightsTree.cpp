/*
 * Keeps the rights being edited as a flat list of nodes, built from the form rows and painted with
 * what the rows of a profile and a user say. CargaDatos() comes first, then PintaPerfil(), and for
 * a user PintaUsuario() after it, because only the profile pass resets the states and fills
 * estatP. CambiaItems() changes and marks nodes in memory, and store() merges the marked ones into
 * the rows of the holder painted last. A row's owner is the form name alone, or the form name
 * followed by a holder or by the software level.
 */
#include "admin/rights/RightsTree.h"

#include "platform/base/Error.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace admin {

using rights::Entries;
using rights::Kind;

namespace {

// Numbers nest by their decimal digits: 1203 lies within 12, 1303 does not, and a node lies within
// itself.
bool isWithin(const RightsNode& node, qint64 item)
{
    return QString::number(node.item).startsWith(QString::number(item));
}

// The result points into rows, so it lasts only while that vector is left unchanged.
const rights::Row* rowOf(const std::vector<rights::Row>& rows, const QString& owner)
{
    const auto found = std::ranges::find_if(
        rows, [&](const rights::Row& row) { return row.owner.compare(owner, Qt::CaseInsensitive) == 0; });
    return found == rows.end() ? nullptr : &*found;
}

Entries entriesOf(const rights::Row* row)
{
    if (!row)
        return {};
    // A document that cannot be parsed stops the work. Taken as empty, it would show its
    // components as unrestricted and store() would then overwrite it.
    const auto entries = rights::parseDocument(row->document);
    if (!entries)
        throw Error(QCoreApplication::translate("admin", "Los permisos de %1 no se pueden leer").arg(row->owner));
    return *entries;
}

// Unset means that the holder says nothing about the component, which differs from a refusal. Once
// there is an entry, a missing property counts as "NO", and of repeated properties the last one
// wins.
Access storedAccess(const RightsNode& node, const Entries& entries)
{
    QHash<QString, QString> values;
    for (const TPropValue& entry : entries) {
        if (entry.Componente == node.compo)
            values.insert(entry.Propiedad.toLower(), entry.Valor);
    }
    const auto grants = [&](const QString& property) { return values.value(property, "NO") != "NO"; };
    if (values.isEmpty())
        return Access::Unset;
    if (node.consulta == Kind::Editing)
        return grants("edicion") ? Access::Full : Access::ReadOnly;
    if (node.consulta == Kind::Page)
        return grants("tabvisible") ? Access::Full : Access::Hidden;
    // A control may be recorded with either property, and "visible" decides if both are there.
    // With visible "SI" and enabled "NO" the result is Disabled.
    if (!grants(values.contains("visible") ? "visible" : "tabvisible"))
        return Access::Hidden;
    return grants("enabled") ? Access::Full : Access::Disabled;
}

// The inverse of storedAccess(): a Disabled control becomes visible "SI" and enabled "NO", which
// reads back as Disabled.
Entries entriesFor(const RightsNode& node)
{
    const QString full = node.estado == Access::Full ? "SI" : "NO";
    if (node.consulta == Kind::Editing)
        return {{node.compo, "edicion", full}};
    if (node.consulta == Kind::Page)
        return {{node.compo, "tabvisible", full}};
    return {{node.compo, "visible", node.estado == Access::Hidden ? "NO" : "SI"}, {node.compo, "enabled", full}};
}

}  // namespace

bool RightsNode::offers(Access access) const
{
    switch (access) {
    case Access::Hidden: return consulta != Kind::Editing;
    case Access::Disabled: return consulta == Kind::Control;
    case Access::ReadOnly: return consulta == Kind::Editing;
    default: return true;
    }
}

void RightsTree::CargaDatos(std::vector<rights::Row> rows, const QString& level)
{
    m_rows = std::move(rows);
    m_nodes.clear();
    for (const rights::Row& row : m_rows) {
        const auto description = rights::formDescription(row);
        if (!description)
            continue;
        for (const TPropValue& entry : *description) {
            if (QStringList{"TForm", "Visible", "TabVisible"}.contains(entry.Propiedad))
                m_nodes.push_back(
                    {row.owner, entry.Componente, entry.Caption, entry.Item, entry.Grupo, entry.Consulta});
        }
        // The locks of a form are in the row owned by its name plus the level. They are applied
        // once the form's nodes exist, as each lock is matched to a node by component.
        for (const TPropValue& lock : entriesOf(rowOf(m_rows, row.owner + level))) {
            const auto locked = std::ranges::find_if(m_nodes, [&](const RightsNode& node) {
                return node.ventana == row.owner && node.compo == lock.Componente;
            });
            // The number is copied into the lambda because erasing shifts the nodes that the
            // iterator refers to.
            if (lock.Sobreescribir == "NO" && locked != m_nodes.end())
                std::erase_if(m_nodes, [item = locked->item](const RightsNode& node) { return isWithin(node, item); });
        }
    }
}

void RightsTree::PintaPerfil(int profile)
{
    // Full is the starting point, so a component that the profile does not mention ends up
    // unrestricted.
    for (RightsNode& node : m_nodes) {
        node.estado = Access::Full;
        node.modificado = false;
    }
    paint(rights::profileHolder(profile), true);
}

void RightsTree::PintaUsuario(const QString& user)
{
    paint(user, false);
}

void RightsTree::paint(const QString& holder, bool isProfile)
{
    m_holder = holder;
    m_holderIsProfile = isProfile;
    QHash<QString, Entries> byForm;
    for (RightsNode& node : m_nodes) {
        // Each form's document is parsed once, however many nodes the form has.
        if (!byForm.contains(node.ventana))
            byForm[node.ventana] = entriesOf(rowOf(m_rows, node.ventana + holder));
        const Access access = storedAccess(node, byForm[node.ventana]);
        if (isProfile)
            node.estatP = access;
        // Unset leaves the state beneath in place, which is how a user inherits from the profile.
        if (access != Access::Unset)
            node.estado = access;
    }
}

void RightsTree::CambiaItems(qint64 item, Access access)
{
    for (RightsNode& node : m_nodes) {
        // The chosen node is always handled and marked, even if its state stays the same; nodes
        // below it that already have the state are skipped.
        if (node.item != item && (!isWithin(node, item) || node.estado == access))
            continue;
        // Disabled given to a branch turns its pages Hidden and its editing nodes ReadOnly, as
        // neither kind has a Disabled state.
        if (access == Access::Full || node.consulta == Kind::Control)
            node.estado = access;
        else
            node.estado = node.consulta == Kind::Editing ? Access::ReadOnly : Access::Hidden;
        node.modificado = true;
    }
}

void RightsTree::store(db::Connection& db)
{
    std::map<QString, std::vector<const RightsNode*>> changedByForm;
    for (const RightsNode& node : m_nodes) {
        if (node.modificado)
            changedByForm[node.ventana].push_back(&node);
    }

    db::Transaction transaction(db);
    // The rows are read again under the lock, so the changes are merged into what is stored now
    // and not into the rows loaded earlier. Entries of unmarked components survive.
    rights::lockRows(db);
    const std::vector<rights::Row> rows = rights::readRows(db);
    for (const auto& [form, changed] : changedByForm) {
        const rights::Row* row = rowOf(rows, form + m_holder);
        Entries entries = entriesOf(row);
        for (const RightsNode* node : changed) {
            std::erase_if(entries, [&](const TPropValue& entry) { return entry.Componente == node->compo; });
            // Full needs no entry for a profile. For a user it is left out only if the profile's
            // own entry says Full; with estatP Unset it is written.
            const bool inherited = node->estado == Access::Full && (m_holderIsProfile || node->estatP == Access::Full);
            if (!inherited)
                std::ranges::copy(entriesFor(*node), std::back_inserter(entries));
        }
        rights::writeRow(db, {row ? row->id : 0, form + m_holder, rights::componentsDocument(entries)});
    }
    transaction.commit();
    // The marks go only after the commit, so a failed store leaves the changes pending.
    for (RightsNode& node : m_nodes)
        node.modificado = false;
}

}  // namespace admin
