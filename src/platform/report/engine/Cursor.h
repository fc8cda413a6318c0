#pragma once

#include "platform/report/engine/Data.h"

#include <deque>

namespace report {

/// A dataset being read: its rows for the master's current row, and the place among them.
class Cursor {
public:
    Cursor(const DataSet& set, Cursor* master) : m_set(set), m_master(master) {}

    const QString& name() const { return m_set.name; }
    Cursor* master() const { return m_master; }
    bool follows(const Cursor* other) const { return m_master && (m_master == other || m_master->follows(other)); }

    const QStringList& columns();
    int column(const QString& name) { return int(columns().indexOf(name.toUpper())); }
    int count();
    int row() const { return m_row; }
    void moveTo(int row) { m_row = row; }
    /// Null when there is no current row.
    QVariant value(int column);
    /// Changes whenever the rows are read anew.
    int reading();

private:
    void refresh();

    const DataSet& m_set;
    Cursor* m_master;
    Table m_table;
    int m_row = 0;
    int m_reading = 0;
    std::pair<int, int> m_readFor;  // the master's reading and row
};

/// Puts a cursor back where it was.
class Bookmark {
public:
    explicit Bookmark(Cursor& cursor) : m_cursor(cursor), m_row(cursor.row()) {}
    Bookmark(const Bookmark&) = delete;
    ~Bookmark() { m_cursor.moveTo(m_row); }

private:
    Cursor& m_cursor;
    int m_row;
};

class Cursors {
public:
    explicit Cursors(const Data& data);

    Cursor* find(const QString& name);
    /// The dataset of that name, or the first for an empty one. Throws when there is none.
    Cursor& named(const QString& name);
    std::deque<Cursor>& all() { return m_cursors; }

private:
    std::deque<Cursor> m_cursors;
};

}  // namespace report
