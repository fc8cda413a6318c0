#pragma once

#include "platform/db/Row.h"

#include <QTreeWidget>

namespace patients::reports {

/// The trees of templates: a group node per kind (PADRE -10), each template under its kind's node.
class TemplateTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit TemplateTree(const QString& name);

    struct Node {
        int key = 0;
        int kind = 0;
        QString title;
        bool group = true;
    };

    /// Replaces the nodes by the rows of a tree procedure; each node keeps the order of the rows.
    void fill(const db::Rows& rows);
    Node current() const;
    /// The template of that key, made current; false when it is not in the tree.
    bool select(int key);
};

}  // namespace patients::reports
