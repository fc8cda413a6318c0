#pragma once

#include "platform/db/Connection.h"

namespace patients {

/// A node of a three-level tree: a root, a group or an item.
struct Node {
    enum Level { Root, Group, Item };

    int key = 0;
    int parent = 0;
    int kind = 0;  ///< TIPO
    Level level = Root;
};

enum class Direction { Up = 0, Down = 1 };

/// A table of roots, groups and items, shown in key order: the antecedents and the predefined texts.
struct CatalogueTable {
    QString name;
    QString keyColumn;
    /// An item's TIPO is its group's times this.
    int itemFactor = 0;

    /// Each returns the new node's key.
    int addGroup(db::Connection& db, const Node& root, const QString& title) const;
    /// Under a group, or beside an item.
    int addItem(db::Connection& db, const Node& near, const QString& title) const;

    /// Returns the title as stored: a group's is in capitals, and a blank one changes nothing.
    QString rename(db::Connection& db, const Node& node, const QString& title) const;
    /// With its children.
    void remove(db::Connection& db, const Node& node) const;
    /// Returns the node's key afterwards, or 0 when it cannot move.
    int move(db::Connection& db, const Node& node, Direction direction) const;

    bool canHang(const Node& item, const Node& group) const;
    void hang(db::Connection& db, const Node& item, const Node& group) const;

private:
    int add(db::Connection& db, int parent, int kind, const QString& title) const;
};

}  // namespace patients
