/*
 * Shows a dataset as a tree and turns drags between such trees into calls to two callbacks. A drag
 * carries the item's key, parent and kind as text; the receiving tree decodes them, pairs them
 * with the node under the pointer and asks acceptsDrop, both while the drag moves and again at the
 * drop. Only then does drop run.
 */
#include "patients/trees/NodeTree.h"

#include "platform/forms/Guard.h"

namespace patients {

NodeTree::NodeTree(const QString& name, data::DataSet& set, const QString& keyField)
    : DataTree(name, set, keyField, "PADRE", "DESCRIPCION"), m_rows(set), m_key(keyField)
{
    setRootIsDecorated(false);
    setEditTriggers(EditKeyPressed);
    setExpandsOnDoubleClick(false);
    setDragDropMode(DragDrop);
    setDropIndicatorShown(false);
    decorate = [this](QTreeWidgetItem& item, const data::Record& row) {
        QFont itemFont = font();
        itemFont.setBold(row["TIPO"].toInt() < 0);
        item.setFont(0, itemFont);
    };
    // Roots are drawn without an arrow, so one that gets collapsed, by keyboard for example, is
    // opened again at once.
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (!item->parent())
            item->setExpanded(true);
    });
}

Node NodeTree::nodeOf(const QTreeWidgetItem* item) const
{
    const data::Record row = recordOf(item);
    if (!row)
        return {};
    const Node::Level level = !item->parent() ? Node::Root : item->parent()->parent() ? Node::Item : Node::Group;
    return {row[m_key].toInt(), row["PADRE"].toInt(), row["TIPO"].toInt(), level};
}

void NodeTree::reload(int key)
{
    // Taken before the refresh, which can rebuild the items. Once it is restored, scrollToItem
    // moves the view only if the current node is out of sight.
    const int scrolled = verticalScrollBar()->value();
    m_rows.refresh();
    if (key != 0)
        m_rows.locate(m_key, key);
    expandAll();
    verticalScrollBar()->setValue(scrolled);
    scrollToItem(currentItem());
}

QStringList NodeTree::mimeTypes() const
{
    return {"application/x-ambrela-" + m_key.toLower()};
}

QMimeData* NodeTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    const Node node = nodeOf(items.value(0));
    if (node.level != Node::Item)
        return nullptr;
    auto* dragged = new QMimeData;
    dragged->setData(mimeTypes().first(), QString("%1 %2 %3").arg(node.key).arg(node.parent).arg(node.kind).toLatin1());
    return dragged;
}

std::optional<std::pair<Node, Node>> NodeTree::dropOf(const QDropEvent& event) const
{
    // A drag from elsewhere has no data of this type, so the split does not give three numbers and
    // the drop is refused.
    const QByteArrayList numbers = event.mimeData()->data(mimeTypes().first()).split(' ');
    const QTreeWidgetItem* item = itemAt(event.position().toPoint());
    if (numbers.size() != 3 || !item || !acceptsDrop)
        return {};
    const std::pair nodes{Node{numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), Node::Item}, nodeOf(item)};
    return acceptsDrop(nodes.first, nodes.second) ? std::optional(nodes) : std::nullopt;
}

void NodeTree::dragMoveEvent(QDragMoveEvent* event)
{
    DataTree::dragMoveEvent(event);
    event->setAccepted(dropOf(*event).has_value());
}

void NodeTree::dropEvent(QDropEvent* event)
{
    // The base dropEvent is not called, so the end of autoscrolling and of the dragging state is
    // handled here.
    stopAutoScroll();
    setState(NoState);
    const auto nodes = dropOf(*event);
    event->setAccepted(nodes && forms::guarded([&] { drop(nodes->first, nodes->second); }));
}

}  // namespace patients
