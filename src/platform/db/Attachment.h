#pragma once

#include "platform/db/Message.h"
#include "platform/db/SqlText.h"

#include <list>

namespace db::client {

/// A prepared statement with its two buffers.
class Statement {
public:
    Statement(const QString& sql, Context context);

    const QString& sql() const { return m_sql; }
    bool hasCursor() const { return m_hasCursor; }
    bool isDefinition() const { return m_isDefinition; }
    Message& output() { return m_output; }
    int affectedRows() const;

    /// Runs a statement that has no cursor; what it returns is in output().
    void execute(const Params& params, Context context);
    Handle<Firebird::IResultSet> open(const Params& params, Context context);

private:
    Statement(QString sql, const BoundSql& bound, Context context);
    void bind(const Params& params, Context context);

    QString m_sql;
    QStringList m_parameters;
    Handle<Firebird::IStatement> m_handle;
    Message m_input;
    Message m_output;
    bool m_hasCursor = false;
    bool m_isDefinition = false;
};

/// The link to a database, with its standing read transaction and the prepared statements not in use.
class Attachment : public std::enable_shared_from_this<Attachment> {
public:
    explicit Attachment(Handle<Firebird::IAttachment> handle);
    ~Attachment() { detach(); }

    static Error notConnected();
    void detach();
    bool isAttached() const { return m_handle != nullptr; }
    /// In the write transaction when there is one, else in the read transaction.
    Context context(Firebird::ITransaction* writing) const;
    /// A transaction that writes; with `snapshot` it sees the database as it was when it began.
    Handle<Firebird::ITransaction> startWriting(bool snapshot = false);
    /// A read-only transaction that sees the database as it was when it began.
    Handle<Firebird::ITransaction> startSnapshot();

    /// A statement prepared earlier or now, for the caller's sole use until it gives it back.
    std::unique_ptr<Statement> take(const QString& sql, Context context);
    void giveBack(std::unique_ptr<Statement> statement);

    /// Counts one statement as run, or fails it when a test has asked for that.
    void countStatement();
    qint64 statementCount = 0;
    qint64 failingStatement = 0;

private:
    Handle<Firebird::IAttachment> m_handle;
    Handle<Firebird::ITransaction> m_reading;
    std::list<std::unique_ptr<Statement>> m_idle;  // the last used first
};

}  // namespace db::client
