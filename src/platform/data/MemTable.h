#pragma once

#include "platform/data/DataSet.h"

namespace data {

/// A dataset whose rows live in memory, and stay there while it is closed.
class MemTable : public DataSet {
    Q_OBJECT

public:
    /// MemTable table({{"ID", db::Kind::Integer}, {"NOM", db::Kind::Text, 60}}); a text of size 0 has no limit.
    explicit MemTable(const std::vector<db::Column>& columns = {}, QObject* parent = nullptr);

    /// Closes and empties the table, and gives it other columns.
    void setColumns(const std::vector<db::Column>& columns);
    /// Replaces all the rows, each with a value for each column, and opens the table.
    void setRows(const std::vector<std::vector<db::Value>>& rows);
    /// The same from a result: its columns fill those of the same name, and the others are null.
    void load(const db::Rows& rows);
    void clear() { setRows({}); }

    /// Only the rows that pass are in the dataset; an empty function lets all through.
    void setFilter(std::function<bool(const Record&)> filter);
    /// Keeps the rows in an order written as in SQL: "DATA desc, NOM". Texts sort ignoring case and accents.
    void sortBy(const QString& order);

private:
    const db::Columns& startReading() override;
    bool readNext(std::vector<db::Value>& values, qint64& id) override;
    bool supports(Operation) const override { return true; }
    void write(Operation operation) override;
    void afterWrite() override;
    std::vector<db::Value> identityOf(int row) const override { return {m_rows[row].id}; }
    void arrangeRows() override;
    void sortRows(std::vector<int>& rows) const;

    struct KeptRow {
        std::vector<db::Value> values;
        qint64 id = 0;
    };

    db::Columns m_columns;
    std::vector<KeptRow> m_all;
    size_t m_nextToRead = 0;
    qint64 m_lastId = 0;
    std::function<bool(const Record&)> m_filter;
    QString m_order;
};

}  // namespace data
