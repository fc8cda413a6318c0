/*
 * Gives footer columns their totals from one of three sources: the column's own SQL, an aggregate
 * select over the grid's query, or a walk through the rows. footerTotals() gathers the aggregates
 * the database can compute, runs them in one statement, then goes through the columns again and
 * hands out the results in the same order. When that statement fails, or the dataset is not a
 * query, the operations are worked out from the dataset instead.
 */
#include "controls/grid/FooterTotals.h"

#include "controls/grid/SelectText.h"
#include "platform/data/Query.h"
#include "platform/db/SqlText.h"

namespace controls {
namespace {

QString aggregateOf(const TFooterColumn& column)
{
    // Indexed by the operation's number, so the order here must follow the enum's.
    static const QStringList patterns{"null",    "sum(%1)", "count(%1)", "avg(cast(%1 as numeric(18, 4)))",
                                      "max(%1)", "min(%1)"};
    return patterns[column.Operation].arg(u'"' + column.FieldName.toUpper() + u'"');
}

db::Value ownTotal(data::Query& query, const QString& sql)
{
    db::Params params = query.params();
    // A parameter the query does not already have takes the value of the query's field of that
    // name, or null if there is none.
    for (const QString& name : db::parameterNames(sql))
        if (!params.find(name))
            params.set(name, query.findField(name) ? query[name] : db::Value());
    return query.connection().selectValue(sql, params);
}

db::Value totalOfRows(data::DataSet& set, const TFooterColumn& column)
{
    const data::Field& field = set.field(column.FieldName);
    const TFooterColumnOperation operation = column.Operation;
    if (operation == coCount)
        return set.recordCount();
    db::Value total;
    for (const data::Record row : set) {
        const db::Value value = row[field];
        if (value.isNull())
            continue;
        // For a minimum or maximum, the first value that is not null is the starting point;
        // without one the total stays null.
        if (operation == coSum || operation == coAverage)
            total = total.toDecimal() + value.toDecimal();
        else if (total.isNull() || (operation == coMax ? compare(value, total) > 0 : compare(value, total) < 0))
            total = value;
    }
    return operation == coAverage && !total.isNull() ? total.toDecimal().divided(set.recordCount(), 4) : total;
}

/// False when the select cannot be a derived table: two of its columns have one name, or one has none.
db::Row databaseTotals(data::Query& query, const QStringList& aggregates)
{
    try {
        return query.connection().selectRow(aggregateOver(query.select(), aggregates.join(", ")), query.params());
    } catch (const db::Error&) {
        // An empty row tests false in footerTotals(), which then falls back to totalOfRows().
        return db::Row();
    }
}

}  // namespace

std::vector<std::optional<db::Value>> footerTotals(data::DataSet& set, const std::vector<TFooterColumn>& columns)
{
    auto* query = qobject_cast<data::Query*>(&set);
    const auto isGenerated = [&](const TFooterColumn& column) {
        const data::Field* field = set.findField(column.FieldName);
        return column.Operation != coNone && column.SQL.isEmpty() && field && !field->isCalculated();
    };
    QStringList aggregates;
    for (const TFooterColumn& column : columns)
        if (isGenerated(column))
            aggregates << aggregateOf(column);
    const db::Row generated = query && !aggregates.isEmpty() ? databaseTotals(*query, aggregates) : db::Row();

    std::vector<std::optional<db::Value>> totals;
    // Moves only for columns that pass isGenerated(), the same test that filled aggregates. With a
    // sum, a column with its own SQL and a max, the max reads generated[1].
    int next = 0;
    for (const TFooterColumn& column : columns) {
        try {
            if (query && !column.SQL.isEmpty())
                totals.emplace_back(ownTotal(*query, column.SQL));
            else if (generated && isGenerated(column))
                totals.emplace_back(generated[next++]);
            else if (column.Operation != coNone && set.findField(column.FieldName))
                totals.emplace_back(totalOfRows(set, column));
            else
                totals.emplace_back(db::Value());
        } catch (const Error&) {
            // An empty optional marks the failure, unlike the null Value of a column without a
            // total, and the loop goes on to the other columns.
            totals.emplace_back();
        }
    }
    return totals;
}

}  // namespace controls
