/*
 * Draws the nodes of a RightsTree as tree items, with one item per node in the same order, so that
 * an index into m_items is also an index into nodes(). After the nodes are loaded anew rebuild()
 * must run to restore that pairing; after a mere change of state showStates() is enough and keeps
 * the folding and the current item.
 */
#include "admin/rights/RightsTreeView.h"

#include "platform/forms/Theme.h"

#include <QCoreApplication>

namespace admin {

RightsTreeView::RightsTreeView(const RightsTree& tree) : m_tree(tree)
{
    setObjectName("Arbre");
    setHeaderLabels({tr("Opción"), tr("Permiso")});
    setColumnWidth(0, 400);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    // Top-level items show no folding arrow, so one that gets collapsed is opened again at once.
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (!item->parent())
            item->setExpanded(true);
    });
}

void RightsTreeView::rebuild()
{
    // Emptied before clear() deletes the items, so currentNode() finds no index if a selection
    // signal arrives meanwhile.
    m_items.clear();
    clear();
    QHash<qint64, QTreeWidgetItem*> byNumber;
    for (const RightsNode& node : m_tree.nodes()) {
        // The windows declare their options in Spanish; they are shown in the program's language.
        const QString caption = QCoreApplication::translate("rights", node.caption.toUtf8());
        // A group not met yet falls back to the root, so parents have to precede their children in
        // the nodes.
        auto* item = new QTreeWidgetItem(byNumber.value(node.grupo, invisibleRootItem()), {caption});
        QFont itemFont = font();
        itemFont.setBold(node.grupo == 0);
        item->setFont(0, itemFont);
        byNumber.insert(node.item, item);
        m_items << item;
    }
    showStates();
    expandAll();
    setCurrentItem(topLevelItem(0));
}

void RightsTreeView::showStates()
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const Access access = m_tree.nodes()[i].estado;
        m_items[i]->setIcon(0, forms::icon(iconOf(access)));
        m_items[i]->setText(1, captionOf(access));
        m_items[i]->setForeground(1, access == Access::Full ? forms::colours::success : forms::colours::danger);
    }
}

void RightsTreeView::collapseToForms()
{
    collapseAll();
    expandToDepth(0);
}

const RightsNode* RightsTreeView::currentNode() const
{
    const qsizetype index = m_items.indexOf(currentItem());
    // indexOf() gives -1 without a current item, and the upper bound covers a tree reloaded with
    // fewer nodes before rebuild().
    return index >= 0 && index < qsizetype(m_tree.nodes().size()) ? &m_tree.nodes()[index] : nullptr;
}

QString RightsTreeView::captionOf(Access access)
{
    // Unset is -1, outside the list, and value() then gives an empty text.
    return QStringList{tr("Ocultar"), tr("No acceder"), tr("Consultar"), tr("Acceso total")}.value(int(access));
}

QString RightsTreeView::iconOf(Access access)
{
    return QStringList{"view-hidden", "object-locked", "view-visible", "dialog-ok"}.value(int(access));
}

}  // namespace admin
