#pragma once

#include "platform/db/Row.h"

#include <functional>

namespace data {

class DataSet;
class Field;

/// One row of a dataset, read without moving its cursor. It is good until rows are added, removed or read again.
/// The record of an empty or closed dataset is false and reads as null.
class Record {
public:
    Record(const DataSet& set, int row) : m_set(&set), m_row(row) {}

    explicit operator bool() const;
    int row() const { return m_row; }
    const DataSet& dataSet() const { return *m_set; }

    db::Value operator[](const QString& field) const;
    db::Value operator[](const Field& field) const;
    /// Unlike reading the value, it leaves a blob in the database.
    bool isNull(const Field& field) const;
    /// The value in its field's display format.
    QString text(const QString& field) const;

private:
    const DataSet* m_set;
    int m_row;
};

/// A dataset's column, and how it is shown. What is set here survives closing and reopening.
class Field : public db::Column {
public:
    /// Its heading; the name when empty.
    QString label;
    bool visible = true;
    bool readOnly = false;
    /// By default numbers go to the right and the rest to the left.
    std::optional<Qt::Alignment> alignment;
    /// ",0.00" for numbers (see Decimal::format); "dd/mm/yyyy" or "hh:nn" for dates and times.
    QString format;

    /// Its position in the open dataset; -1 while it has none.
    int index() const { return m_index; }
    bool isCalculated() const { return bool(m_calculate); }
    bool isNumber() const;
    QString heading() const { return label.isEmpty() ? name : label; }
    Qt::Alignment effectiveAlignment() const;

    /// How the value is shown, in this field's format or in another.
    QString display(const db::Value& value) const { return display(value, format); }
    QString display(const db::Value& value, const QString& pattern) const;
    /// The value as this field would hold it. Throws Error for what it cannot hold: a bad date, too long a text.
    db::Value accept(const db::Value& value) const;

private:
    friend class DataSet;
    int m_index = -1;
    std::function<db::Value(const Record&)> m_calculate;
};

}  // namespace data
