#pragma once

#include "controls/Controls.h"
#include "platform/data/Query.h"

namespace warehouse {

/// One of a user's lists that narrow the stock and movements query (rows of M_FILTRES): a grid of names, "Añadir"
/// through a lookup, "Quitar" the current entry, and a second "Quitar" that empties the list.
class FilterList : public forms::Panel {
    Q_OBJECT

public:
    FilterList(const QString& name, const QString& caption, const QString& list, const QString& table,
               const QString& lookup);

    void open();
    void add(int key);
    bool isEmpty() const { return m_rows.isEmpty(); }
    data::Query& rows() { return m_rows; }

    /// The list changed: the page runs its query again.
    Event<> OnChange;

private:
    void removeCurrent();
    void empty();
    void enable();

    QString m_list;
    QString m_table;
    QString m_lookup;
    data::Query m_rows;
    QPushButton* m_remove;
    QPushButton* m_empty;
};

}  // namespace warehouse
