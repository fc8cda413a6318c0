#include "patients/trees/CatalogueEditor.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace patients {

CatalogueEditor::CatalogueEditor(CatalogueTable table, const QString& select, const QString& renameText)
    : m_table(std::move(table)), m_db(DMArxius.FIBDades()), m_nodes(m_db, {.select = select, .key = m_table.keyColumn}),
      m_tree(new NodeTree("Arbre", m_nodes, m_table.keyColumn)),
      m_addGroup(action(this, "sbNouGrup", tr("+ Grupo"), "folder-new", [this] { NouGrup(); }))
{
    m_belowRoots = {
        action(this, "sbNouItem", tr("+ Item"), "document-new", [this] { NouItem(); }),
        action(this, "sbEditar", renameText, "edit-rename", [this] { m_tree->editItem(m_tree->currentItem()); }),
        action(this, "sbPujar", tr("Subir"), "go-up", [this] { Up_Down(Direction::Up); }),
        action(this, "sbBaixar", tr("Bajar"), "go-down", [this] { Up_Down(Direction::Down); }),
        action(this, "sbEsborrar", tr("Eliminar"), "edit-delete", [this] { remove(); }),
    };
    for (QAction* iconOnly : m_belowRoots.mid(2))
        iconOnly->setPriority(QAction::LowPriority);
    m_buttons = named("pBotons", toolBar(QList{m_addGroup} + m_belowRoots));
    Column{m_buttons, grow(m_tree)}.attachTo(this);

    m_tree->decorate = [plain = m_tree->decorate](QTreeWidgetItem& item, const data::Record& row) {
        plain(item, row);
        if (row["TIPO"].toInt() > 0)
            item.setFlags(item.flags() | Qt::ItemIsEditable);
    };
    m_tree->acceptsDrop = [this](const Node& item, const Node& group) { return m_table.canHang(item, group); };
    m_tree->drop = [this](const Node& item, const Node& group) {
        m_table.hang(m_db, item, group);
        m_tree->reload(item.key);
    };
    on(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { storeTitle(item); });
    on(m_tree, &QTreeWidget::currentItemChanged, this, [this] { followCurrent(); });
    followCurrent();
}

void CatalogueEditor::open(const db::Params& params)
{
    m_nodes.open(params);
    m_tree->expandAll();
}

void CatalogueEditor::onlyShow()
{
    m_buttons->hide();
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setDragDropMode(QAbstractItemView::DragOnly);
}

void CatalogueEditor::followCurrent()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    m_addGroup->setEnabled(item && !item->parent());
    for (QAction* command : std::as_const(m_belowRoots))
        command->setEnabled(item && item->parent());
}

void CatalogueEditor::NouGrup()
{
    startRenaming(m_table.addGroup(m_db, m_tree->currentNode(), tr("Nuevo Grupo")));
}

void CatalogueEditor::NouItem()
{
    startRenaming(m_table.addItem(m_db, m_tree->currentNode(), tr("Nuevo Item")));
}

void CatalogueEditor::startRenaming(int key)
{
    m_tree->reload(key);
    m_tree->setFocus();
    m_tree->editItem(m_tree->currentItem());
}

void CatalogueEditor::storeTitle(QTreeWidgetItem* item)
{
    // Only the user edits a title; a root that the tree names in the program's language keeps its stored one.
    if (!(item->flags() & Qt::ItemIsEditable))
        return;
    // The tree is not read again, because that would delete the item under its editor.
    const QString stored = m_table.rename(m_db, m_tree->nodeOf(item), item->text(0));
    const QSignalBlocker notTheUsersDoing(m_tree);
    item->setText(0, stored);
}

void CatalogueEditor::Up_Down(Direction direction)
{
    if (const int key = m_table.move(m_db, m_tree->currentNode(), direction))
        m_tree->reload(key);
}

void CatalogueEditor::remove()
{
    const Node node = m_tree->currentNode();
    if (!PreguntaSiNo(strmsg(node.level == Node::Group ? 1185 : 1186)))
        return;
    m_table.remove(m_db, node);
    m_tree->reload(node.parent);
}

}  // namespace patients
