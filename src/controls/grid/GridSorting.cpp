/*
 * Keeps the sort order in the columns and applies it to a dataset. EstadoOrden holds a column's
 * direction and PosicionOrden its place among the sort keys, from 0 up, or -1 outside the sort.
 * advanceSort and clearSort change only the columns, so sortDataSet has to follow before the rows
 * move.
 */
#include "controls/grid/GridSorting.h"

#include "controls/grid/SelectText.h"
#include "platform/data/MemTable.h"
#include "platform/data/Query.h"

namespace controls {
namespace {

using Sort = GridColumn::Sort;

QString orderText(const data::DataSet& set, const GridColumns& columns, bool byNumber)
{
    // Keyed by position, so the terms come out in sort order rather than column order.
    QMap<int, QString> terms;
    for (const GridColumn& column : columns) {
        if (column.EstadoOrden == Sort::None)
            continue;
        // Numbers in ORDER BY count from 1, hence the added one. A column's own OrdenTxt wins over
        // both forms.
        const QString own = byNumber ? QString::number(set.field(column.FieldName).index() + 1) : column.FieldName;
        terms[column.PosicionOrden] = (column.OrdenTxt.isEmpty() ? own : column.OrdenTxt) +
                                      (column.EstadoOrden == Sort::Descending ? " DESC" : "");
    }
    return terms.values().join(", ");
}

void ReescribirOrderBy(data::Query& query, const QString& order)
{
    const QString before = query.select();
    const data::Bookmark place = query.bookmark();
    query.setSelect(withOrderBy(before, order));
    try {
        query.reopen();
    } catch (const db::Error&) {
        // The old statement is opened again and the cursor returns to its row before the error
        // passes on.
        query.setSelect(before);
        query.reopen();
        query.goTo(place);
        throw;
    }
}

}  // namespace

void clearSort(GridColumns& columns)
{
    for (GridColumn& column : columns) {
        column.EstadoOrden = Sort::None;
        column.PosicionOrden = -1;
    }
}

void advanceSort(GridColumns& columns, int column, bool adding)
{
    GridColumn& clicked = columns[column];
    // Read before clearSort resets the clicked column too, or each click would start again from
    // unsorted.
    const auto next = Sort((int(clicked.EstadoOrden) + 1) % 3);
    if (!adding)
        clearSort(columns);
    clicked.EstadoOrden = next;

    const int position = clicked.PosicionOrden;
    if (next != Sort::None && position < 0) {
        // A new key goes last: with two columns already placed, it gets position 2.
        clicked.PosicionOrden = int(std::ranges::count_if(columns, [](auto& one) { return one.PosicionOrden >= 0; }));
    } else if (next == Sort::None && position >= 0) {
        clicked.PosicionOrden = -1;
        // Closes the gap: when position 1 leaves 0, 1 and 2, the last one moves down to 1.
        for (GridColumn& other : columns)
            other.PosicionOrden -= other.PosicionOrden > position;
    }
}

void sortDataSet(data::DataSet& set, const GridColumns& columns)
{
    set.finishEditing();
    if (auto* query = qobject_cast<data::Query*>(&set))
        ReescribirOrderBy(*query, orderText(set, columns, isUnion(query->select())));
    else if (auto* table = qobject_cast<data::MemTable*>(&set))
        table->sortBy(orderText(set, columns, false));
}

}  // namespace controls
