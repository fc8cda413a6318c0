#pragma once

#include "admin/rights/RightsTree.h"

#include <QTreeWidget>

namespace admin {

/// Shows the nodes of a RightsTree with their states.
class RightsTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit RightsTreeView(const RightsTree& tree);

    /// Makes the items anew, all expanded.
    void rebuild();
    /// Shows the present states, leaving the tree as it is.
    void showStates();
    /// Folds everything below the forms' own components.
    void collapseToForms();

    /// Null when there is none.
    const RightsNode* currentNode() const;

    static QString captionOf(Access access);
    static QString iconOf(Access access);

private:
    const RightsTree& m_tree;
    QList<QTreeWidgetItem*> m_items;  // in the order of the nodes
};

}  // namespace admin
