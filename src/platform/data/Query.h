#pragma once

#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"

namespace data {

/// What a Query runs. With a table and a key, the statements left empty are generated, and an update then writes
/// only the columns that changed. Without them, a missing statement forbids its operation.
///
/// The written statements take `:FIELD` from the row, `:OLD_FIELD` from the row as it was read, and any other name
/// from the query's parameters. What they return ("returning", a procedure's outputs) goes into the row.
struct Statements {
    QString select;
    QString table;
    /// The key's fields, separated by commas. Even without a table it lets a refresh find the current row again.
    QString key;
    QString insert;
    QString update;
    QString remove;
    /// Reads one row again after it is stored.
    QString refresh;
};

/// A dataset over a select, fetched as far as it is looked at. Each post and each removal is committed at once,
/// unless a db::Transaction is open on the connection; for a transaction of its own, give it Connection::fork().
class Query : public DataSet {
    Q_OBJECT

public:
    Query(db::Connection& connection, Statements statements = {}, QObject* parent = nullptr);
    Query(db::Connection& connection, const QString& select, QObject* parent = nullptr);

    db::Connection& connection() const { return m_connection; }
    const Statements& statements() const { return m_statements; }
    const QString& select() const { return m_statements.select; }
    /// Takes effect at the next opening or refresh.
    void setSelect(const QString& sql) { m_statements.select = sql; }
    void setStatements(Statements statements) { m_statements = std::move(statements); }

    /// Values are kept from one opening to the next; a parameter without one is null.
    void setParam(const QString& name, const db::Value& value) { m_params.set(name, value); }
    /// A value for each parameter of the select, the master's included.
    db::Params params() const;
    using DataSet::open;
    /// Sets the parameters and opens the query, or opens it again.
    void open(const db::Params& params);

    /// Takes the parameters that are named like fields of `master` from its current row and, while open, follows it.
    /// New rows get those values too.
    void setMaster(DataSet& master);

    /// Reads the current row again.
    void refreshRow();

    /// For what must be stored with the row or not at all: they run in one transaction with its statement, the first
    /// after it and the second before it. No dialogs here.
    Event<> whilePosting, whileDeleting;

private:
    const db::Columns& startReading() override;
    bool readNext(std::vector<db::Value>& values, qint64&) override { return m_cursor->fetch(values); }
    void stopReading() override { m_cursor.reset(); }
    bool supports(Operation operation) const override;
    void write(Operation operation) override;
    void afterWrite() override { rereadRow(); }
    void initialiseNewRow() override;
    std::vector<db::Value> identityOf(int row) const override;
    db::Value readBlob(int row, const Field& field) const override;

    const QString& statementFor(Operation operation) const;
    void runStatement(Operation operation);
    void insertGenerated();
    void updateGenerated();
    QList<std::pair<const Field*, QString>> changedColumns() const;
    QString columnOf(const Field& field) const;
    QStringList keyFields() const;
    QString keyCondition(bool inTable) const;
    db::Params rowParams(const QString& sql) const;
    void rereadRow();
    void takeValues(const db::Row& source);
    db::Params masterValues() const;

    db::Connection& m_connection;
    Statements m_statements;
    db::Params m_params;
    QPointer<DataSet> m_master;
    db::Params m_openedFor;
    std::optional<db::Cursor> m_cursor;
};

}  // namespace data
