/*
 * Serves the dataset from m_all, which keeps every row whatever the filter and order. Reading
 * copies the rows into m_rows through startReading() and readNext(), and arrangeRows() filters and
 * sorts only what the dataset shows. An edit goes back through write(), which finds the kept row
 * by its id, and afterWrite() reloads when the edit may have changed the arrangement.
 */
#include "platform/data/MemTable.h"

#include "platform/base/Text.h"

namespace data {

MemTable::MemTable(const std::vector<db::Column>& columns, QObject* parent) : DataSet(parent)
{
    setColumns(columns);
}

void MemTable::setColumns(const std::vector<db::Column>& columns)
{
    close();
    m_all.clear();
    m_columns = {};
    for (const db::Column& column : columns)
        m_columns.append(column);
}

void MemTable::setRows(const std::vector<std::vector<db::Value>>& rows)
{
    m_all.clear();
    for (std::vector<db::Value> values : rows) {
        values.resize(m_columns.size());
        // Ids run on and are not reused: three rows set twice get 1 to 3, then 4 to 6, so an old
        // bookmark cannot match a new row.
        m_all.push_back({std::move(values), ++m_lastId});
    }
    reopen();
}

void MemTable::load(const db::Rows& rows)
{
    std::vector<std::vector<db::Value>> values;
    for (const db::Row& row : rows) {
        auto& copy = values.emplace_back();
        for (const db::Column& column : m_columns) {
            const int source = row.columns().find(column.name);
            copy.push_back(source < 0 ? db::Value() : row[source]);
        }
    }
    setRows(values);
}

void MemTable::setFilter(std::function<bool(const Record&)> filter)
{
    m_filter = std::move(filter);
    // refresh() would open a closed table, so there the filter just waits for the next opening.
    if (isOpen())
        refresh();
}

void MemTable::sortBy(const QString& order)
{
    m_order = order;
    if (isOpen())
        refresh();
}

const db::Columns& MemTable::startReading()
{
    m_nextToRead = 0;
    return m_columns;
}

bool MemTable::readNext(std::vector<db::Value>& values, qint64& id)
{
    if (m_nextToRead >= m_all.size())
        return false;
    const KeptRow& row = m_all[m_nextToRead++];
    values.insert(values.end(), row.values.begin(), row.values.end());
    id = row.id;
    return true;
}

void MemTable::write(Operation operation)
{
    const auto stored = [&](int row) { return std::ranges::find(m_all, m_rows[row].id, &KeptRow::id); };
    const std::span<db::Value> values = m_rows[row()].values;
    if (operation == Operation::Insert) {
        m_rows[row()].id = ++m_lastId;
        // The new row goes before the kept row of the one that follows it in the dataset, or last.
        // With ids 1, 2, 3 and a row inserted before 2, it gets id 4 and m_all becomes 1, 4, 2, 3.
        m_all.insert(row() + 1 < fetchedCount() ? stored(row() + 1) : m_all.end(),
                     {{values.begin(), values.end()}, m_lastId});
    } else if (operation == Operation::Update) {
        stored(row())->values.assign(values.begin(), values.end());
    } else {
        m_all.erase(stored(row()));
    }
}

void MemTable::afterWrite()
{
    if (m_filter || !m_order.isEmpty())
        reload();
}

void MemTable::arrangeRows()
{
    // The loop fetches rows, and bound controls must not hear of them at positions that are about
    // to change.
    const QSignalBlocker untilReset(this);
    std::vector<int> shown;
    for (const Record record : *this)
        if (!m_filter || m_filter(record))
            shown.push_back(record.row());
    sortRows(shown);

    std::vector<StoredRow> arranged;
    arranged.reserve(shown.size());
    for (const int row : shown)
        arranged.push_back(std::move(m_rows[row]));
    m_rows = std::move(arranged);
}

void MemTable::sortRows(std::vector<int>& rows) const
{
    // Stable sorts from the last key to the first leave the rows ordered by all of them.
    QStringList terms = m_order.split(u',', Qt::SkipEmptyParts);
    std::ranges::reverse(terms);
    for (const QString& term : terms) {
        const QStringList words = term.simplified().split(u' ');
        const Field& key = field(words[0]);
        const int direction = words.value(1).startsWith("desc", Qt::CaseInsensitive) ? -1 : 1;
        // Indexed by row number, not by place in `rows`, so it has room for filtered-out rows too.
        // Working the keys out beforehand keeps text folding out of the comparisons.
        std::vector<db::Value> values(fetchedCount());
        for (const int row : rows) {
            const db::Value value = at(row)[key];
            values[row] = value.is<QString>() ? foldText(value.toString()) : value;
        }
        // Negating the comparison leaves ties at 0, so a descending key also keeps the order
        // already given by the later keys.
        std::ranges::stable_sort(rows, [&](int a, int b) { return direction * compare(values[a], values[b]) < 0; });
    }
}

}  // namespace data
