/*
 * Builds and runs the SQL that changes one catalogue's tree, where padre holds the parent's key.
 * Table and key column names are spliced into the text, while values travel as bound parameters.
 * Nothing is cached: each method relies on the Node it is given, so its level, kind and parent
 * must match the stored row.
 */
#include "patients/trees/CatalogueTable.h"

namespace patients {

int CatalogueTable::add(db::Connection& db, int parent, int kind, const QString& title) const
{
    // The key is one above the highest in the table, so a new node comes last in key order.
    const QString sql = QString("insert into %1 (%2, padre, tipo, descripcion) "
                                "values ((select max(%2) + 1 from %1), :padre, :tipo, :titol) returning %2")
                            .arg(name, keyColumn);
    return db.call(sql, {{"padre", parent}, {"tipo", kind}, {"titol", title}})[0].toInt();
}

int CatalogueTable::addGroup(db::Connection& db, const Node& root, const QString& title) const
{
    return add(db, root.key, root.key, title);
}

int CatalogueTable::addItem(db::Connection& db, const Node& near, const QString& title) const
{
    // With a factor of 100, a group of kind 3 gets items of kind 300; beside an item, the kind is
    // copied without multiplying again.
    return near.level == Node::Group ? add(db, near.key, near.kind * itemFactor, title)
                                     : add(db, near.parent, near.kind, title);
}

QString CatalogueTable::rename(db::Connection& db, const Node& node, const QString& title) const
{
    // Capitals come before the cut to 40 characters, because toUpper can lengthen a text (ß
    // becomes SS).
    const QString stored = node.level == Node::Group ? title.toUpper() : title;
    // nullif turns an empty title into null, and coalesce then keeps the old description.
    const QString sql =
        QString("update %1 set descripcion = coalesce(nullif(cast(:titol as varchar(40)), ''), descripcion) "
                "where %2 = :clau returning descripcion")
            .arg(name, keyColumn);
    return db.call(sql, {{"titol", stored.trimmed().left(40)}, {"clau", node.key}})[0].toString();
}

void CatalogueTable::remove(db::Connection& db, const Node& node) const
{
    db.execute(QString("delete from %1 where %2 = :clau or padre = :clau").arg(name, keyColumn), {{"clau", node.key}});
}

int CatalogueTable::move(db::Connection& db, const Node& node, Direction direction) const
{
    const QString sql = QString("select registre from %1_up_down(:direccio, :clau)").arg(name);
    return db.selectWriting(sql, {{"direccio", direction}, {"clau", node.key}}).at(0)[0].toInt();
}

bool CatalogueTable::canHang(const Node& item, const Node& group) const
{
    return item.level == Node::Item && group.level == Node::Group && item.kind == group.kind * itemFactor;
}

void CatalogueTable::hang(db::Connection& db, const Node& item, const Node& group) const
{
    db.execute(QString("update %1 set padre = :padre where %2 = :clau").arg(name, keyColumn),
               {{"padre", group.key}, {"clau", item.key}});
}

}  // namespace patients
