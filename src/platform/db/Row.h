#pragma once

#include "platform/db/Value.h"

#include <QHash>

#include <memory>
#include <vector>

namespace db {

enum class Kind { Text, Integer, Decimal, Float, Date, Time, DateTime, Boolean, Bytes, Memo, Blob };

struct Column {
    QString name;
    Kind kind = Kind::Text;
    /// In characters for texts, in bytes otherwise.
    int size = 0;
    int scale = 0;
    bool nullable = true;
    /// The table and the field it comes from; empty for expressions.
    QString table;
    QString field;

    bool isBlob() const { return kind == Kind::Memo || kind == Kind::Blob; }
};

/// A statement's columns, found by name in any case.
class Columns {
public:
    void append(Column column);
    int size() const { return int(m_columns.size()); }
    const Column& operator[](int index) const { return m_columns[index]; }
    auto begin() const { return m_columns.begin(); }
    auto end() const { return m_columns.end(); }
    /// -1 when there is none.
    int find(const QString& name) const;
    /// Throws Error when there is none.
    int indexOf(const QString& name) const;

private:
    std::vector<Column> m_columns;
    QHash<QString, int> m_indexes;  ///< by the name in upper case
    QHash<QString, int> m_lower;    ///< the same, by the name in lower case
};

/// One row of a result. The row that a statement did not find is false, and all its columns read as null.
class Row {
public:
    Row() = default;
    explicit Row(std::shared_ptr<const Columns> columns, std::vector<Value> values = {})
        : m_columns(std::move(columns)), m_values(std::move(values))
    {
    }

    explicit operator bool() const { return !m_values.empty(); }
    const Value& operator[](int index) const;
    const Value& operator[](const QString& name) const { return (*this)[m_columns ? m_columns->indexOf(name) : 0]; }
    const Columns& columns() const;
    const std::vector<Value>& values() const { return m_values; }

private:
    std::shared_ptr<const Columns> m_columns;
    std::vector<Value> m_values;
};

using Rows = std::vector<Row>;

/// A statement's parameter values, by name in any case: {{"cita", 7}, {"motiu", reason}}.
class Params {
public:
    using Entry = std::pair<QString, Value>;

    Params() = default;
    Params(std::initializer_list<Entry> entries) : m_entries(entries) {}
    /// Values for the parameters in the order they first appear.
    static Params inOrder(const std::vector<Value>& values);

    Params& set(const QString& name, Value value);
    const Value* find(const QString& name) const;
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

}  // namespace db
