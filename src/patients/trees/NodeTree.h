#pragma once

#include "patients/trees/CatalogueTable.h"
#include "platform/forms/DataTree.h"

namespace patients {

/// A dataset with PADRE, TIPO and DESCRIPCION as a tree whose roots are bold and always open.
class NodeTree : public forms::DataTree {
    Q_OBJECT

public:
    /// Items can be dragged between trees that have the same key field.
    NodeTree(const QString& name, data::DataSet& set, const QString& keyField);

    /// A root of key 0 when there is none.
    Node nodeOf(const QTreeWidgetItem* item) const;
    Node currentNode() const { return nodeOf(currentItem()); }

    /// Reads the rows again, opens every branch and goes to that node; with 0 it stays where it is.
    void reload(int key = 0);

    std::function<bool(const Node& dragged, const Node& target)> acceptsDrop;
    std::function<void(const Node& dragged, const Node& target)> drop;

    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

protected:
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The dragged node and its target, when that drop is allowed.
    std::optional<std::pair<Node, Node>> dropOf(const QDropEvent& event) const;

    data::DataSet& m_rows;
    QString m_key;
};

}  // namespace patients
