#pragma once

#include "patients/trees/NodeTree.h"
#include "support/Ui.h"

/// The node that has this text. Throws when there is none.
inline QTreeWidgetItem& nodeNamed(QTreeWidget& tree, const QString& text)
{
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        throw Error("No node " + text);
    return *found.first();
}

inline QPoint placeOf(QTreeWidget& tree, const QString& text)
{
    tree.scrollToItem(&nodeNamed(tree, text));
    return tree.visualItemRect(&nodeNamed(tree, text)).topLeft() + QPoint(30, 6);
}

inline void clickNode(QTreeWidget& tree, const QString& text)
{
    clickAt(*tree.viewport(), placeOf(tree, text));
}

inline void doubleClickNode(QTreeWidget& tree, const QString& text)
{
    clickNode(tree, text);
    doubleClickAt(*tree.viewport(), placeOf(tree, text));
}

/// Whether the drop was accepted.
inline bool dragNode(patients::NodeTree& from, const QString& item, QTreeWidget& to, const QString& target)
{
    const std::unique_ptr<QMimeData> dragged(from.mimeData({&nodeNamed(from, item)}));
    if (!dragged)
        return false;
    const QPoint place = placeOf(to, target);
    QDragEnterEvent entering(place, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QDropEvent dropping(place, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to.viewport(), &entering);
    QApplication::sendEvent(to.viewport(), &dropping);
    return entering.isAccepted() && dropping.isAccepted();
}
