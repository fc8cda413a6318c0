#pragma once

#include "platform/base/Event.h"
#include "platform/data/Field.h"

#include <QObject>

#include <span>

namespace data {

enum class State { Inactive, Browse, Edit, Insert };

/// How locate() compares texts. The last two ignore case and accents.
enum class Match { Exact, AnyCase, Prefix };

/// A row to come back to, even after a refresh.
struct Bookmark {
    int row = -1;
    std::vector<db::Value> identity;
};

/// Rows with a cursor, of which the current one can be edited: what windows bind their controls to.
/// Query reads them from the database and MemTable keeps them in memory.
class DataSet : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    class Iterator;
    class Suspension;

    void open();
    /// Discards a pending edit.
    void close();
    /// Closes and opens: the cursor ends on the first row.
    void reopen();
    /// Reads the rows again and stays on the current one. It opens a closed dataset.
    void refresh();

    State state() const { return m_state; }
    bool isOpen() const { return m_state != State::Inactive; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    bool isEmpty() const { return m_rows.empty(); }

    // Fields are named in any case. Before the dataset is open any name is accepted, so that it can be set up.
    Field& field(const QString& name);
    const Field& field(const QString& name) const { return const_cast<DataSet*>(this)->field(name); }
    /// Null when the open dataset has no such field.
    Field* findField(const QString& name) const;
    const std::vector<Field*>& fields() const { return m_fields; }
    /// A field worked out from its row whenever it is read. Add it before opening.
    Field& addCalculated(const QString& name, db::Kind kind, std::function<db::Value(const Record&)> calculate);

    /// The current row's value; null when there is no row.
    db::Value operator[](const QString& field) const { return current()[field]; }
    Record current() const { return {*this, m_row}; }
    /// A row already fetched.
    Record at(int row) const { return {*this, row}; }
    /// All the rows, fetched as needed, without moving the cursor: `for (data::Record row : table)`.
    Iterator begin();
    std::default_sentinel_t end() const { return {}; }

    int fetchedCount() const { return int(m_rows.size()); }
    bool isAllFetched() const { return m_allFetched; }
    /// Fetches until there are `count` rows; false when the dataset has fewer.
    bool fetchUpTo(int count);
    /// Fetches every row.
    int recordCount();

    // Moving posts a pending edit, or cancels it when nothing was changed.
    /// The current row, from 0; -1 when there is none.
    int row() const { return m_row; }
    void moveTo(int row);
    void moveBy(int rows) { moveTo(m_row + rows); }
    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    /// True when empty, after opening or first(), and after trying to move before the first row.
    bool bof() const { return m_bof || isEmpty(); }
    /// True when empty, after last(), and after trying to move past the last row.
    bool eof() const { return m_eof || isEmpty(); }

    /// The first row with those values, or -1; the cursor stays.
    int find(const db::Params& values, Match match = Match::Exact);
    /// Moves to the first row with those values. A miss leaves the cursor where it is.
    bool locate(const db::Params& values, Match match = Match::Exact);
    bool locate(const QString& field, const db::Value& value, Match match = Match::Exact);
    Bookmark bookmark() const;
    /// False, and the cursor goes to the nearest row, when that one is gone.
    bool goTo(const Bookmark& bookmark);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool canInsert() const { return isOpen() && !m_readOnly && supports(Operation::Insert); }
    bool canEdit() const { return isOpen() && !m_readOnly && supports(Operation::Update); }
    bool canDelete() const { return isOpen() && !m_readOnly && supports(Operation::Delete); }
    /// Whether typing in a bound control starts an edit.
    bool autoEdit = true;
    /// What a bound control calls before it lets the user change anything: true when the row is now being edited.
    bool beginUserEdit();

    void append();
    /// A new row before the current one.
    void insert();
    /// On an empty dataset it appends.
    void edit();
    /// Changes a field of the row being edited; throws when none is.
    void set(const QString& field, const db::Value& value);
    void set(const db::Params& values);
    /// The value that the field had when the edit began.
    db::Value oldValue(const QString& field) const;
    bool isChanged(const QString& field) const { return isChanged(this->field(field)); }
    bool isChanged(const Field& field) const;
    /// Whether anything was set since the edit began; the values given to a new record by its event do not count.
    bool isModified() const { return m_modified; }
    /// Stores the row being edited, if any. After a failure it is still being edited.
    void post();
    /// Posts the edit when it changed something, else cancels it.
    void finishEditing();
    void cancel();
    void remove();

    /// Whether bound controls are left alone for now; see Suspension.
    bool isSuspended() const { return m_suspensions > 0; }

    // Handlers of the "before" events refuse by throwing: Abort, when they have told the user why.
    Event<> beforeOpen, afterOpen, beforeClose;
    Event<> beforeInsert, newRecord, afterInsert, beforeEdit, afterEdit;
    Event<> beforePost, afterPost, afterCancel, beforeDelete, afterDelete;
    /// Also after opening, refreshing, inserting and deleting.
    Event<> afterScroll;
    Event<> stateChange;
    Event<const Field&> fieldChange;
    /// Bound editors hand over what was typed.
    Event<> collectEdits;
    /// For detail datasets: the cursor is about to leave the row; the current row or its stored values changed.
    Event<> leavingRow, masterChange;

signals:
    // For bound controls, which must not throw. Each tells of a change already made; none is sent while suspended.
    /// The fields or all the rows are new.
    void reset();
    void rowsInserted(int first, int last);
    void rowRemoved(int row);
    void rowChanged(int row);
    /// The cursor, the state or a value of the current row changed.
    void currentChanged();

protected:
    enum class Operation { Insert, Update, Delete };
    struct StoredRow {
        /// In one of the dataset's blocks of values.
        std::span<db::Value> values;
        /// For the subclass's own use.
        qint64 id = 0;
    };

    explicit DataSet(QObject* parent) : QObject(parent) {}

    /// Starts reading, and gives the columns.
    virtual const db::Columns& startReading() = 0;
    /// Puts the next row's values, one for each column, at the end of `values` and may give it an id; false after
    /// the last row.
    virtual bool readNext(std::vector<db::Value>& values, qint64& id) = 0;
    virtual void stopReading() {}
    virtual bool supports(Operation operation) const = 0;
    /// Stores the current row, or removes it.
    virtual void write(Operation operation) = 0;
    /// The current row was stored; a failure here no longer undoes that.
    virtual void afterWrite() {}
    virtual void initialiseNewRow() {}
    /// What tells the row from the others; empty when only its position does.
    virtual std::vector<db::Value> identityOf(int row) const = 0;
    virtual db::Value readBlob(int row, const Field& field) const;

    /// Reads the rows again without events, and returns to the current one.
    void reload();
    /// Tells bound controls and details that the current row's values changed.
    void announceCurrentRow();
    virtual void arrangeRows() {}

    std::vector<StoredRow> m_rows;

private:
    friend class Record;

    db::Value valueAt(int row, const Field& field) const;
    Field& declare(const QString& name);
    void load();
    void unload();
    bool fetch(int count);
    /// The block with room for another row's values at its end.
    std::vector<db::Value>& blockWithRoom();
    std::span<db::Value> newRow();
    int rowOf(const Bookmark& bookmark);
    void leaveRow();
    void arrive();
    void startInsert(bool atEnd);
    void startEditing(State state);
    void setState(State state);
    void requireOpen() const;
    template <typename... Args>
    void notify(void (DataSet::*signal)(Args...), Args... args);

    /// The rows' values, a block for each batch of rows read, so that reading allocates once a batch rather than
    /// once a row. A block never grows beyond what it reserved, so that the rows' spans stay valid.
    std::vector<std::vector<db::Value>> m_blocks;
    std::vector<std::unique_ptr<Field>> m_declared;
    QHash<QString, Field*> m_byName;
    std::vector<Field*> m_fields;
    int m_storedFields = 0;
    State m_state = State::Inactive;
    int m_row = -1;
    int m_rowBeforeInsert = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_allFetched = true;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_posting = false;
    mutable std::vector<db::Value> m_oldValues;
    int m_suspensions = 0;
};

class DataSet::Iterator {
public:
    explicit Iterator(DataSet& set) : m_set(&set) {}
    Record operator*() const { return m_set->at(m_row); }
    void operator++() { ++m_row; }
    bool operator==(std::default_sentinel_t) const;

private:
    DataSet* m_set;
    int m_row = 0;
};

/// While one lives, bound controls and details do not follow the dataset; they catch up when the last one ends.
class DataSet::Suspension {
public:
    explicit Suspension(DataSet& set) : m_set(set) { ++set.m_suspensions; }
    Suspension(const Suspension&) = delete;
    ~Suspension() noexcept(false);

private:
    DataSet& m_set;
    int m_exceptions = std::uncaught_exceptions();
};

}  // namespace data
