#pragma once

#include "platform/db/Error.h"
#include "platform/db/Row.h"

#include <functional>

namespace db {

namespace client {
class Attachment;
}

struct Login {
    /// A file of the installation's folder, or "server:path".
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

/// A select whose rows are fetched as they are asked for.
class Cursor {
public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    const std::shared_ptr<const Columns>& columns() const;
    /// The next row's values; none after the last.
    std::vector<Value> fetch();
    /// Puts the next row's values at the end of `into`; false after the last.
    bool fetch(std::vector<Value>& into);
    /// The next row; false after the last.
    Row next() { return Row(columns(), fetch()); }

private:
    friend class Connection;
    struct State;
    explicit Cursor(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

/// A connection to a database. Selects read what is committed; every other statement is committed as it ends, and is
/// tried again when it collides with another workstation's. Inside a Transaction everything goes through that one.
///
/// Parameters are written `:name` or `?name`. Failures throw db::Error.
class Connection {
public:
    Connection();
    explicit Connection(const Login& login);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    void open(const Login& login);
    /// Makes a new UTF-8 database and opens it; an existing one is never overwritten.
    void create(const Login& login);
    void close();
    bool isOpen() const;
    const Login& login() const { return m_login; }
    /// Whether a commit waits for the disk. It is kept in the database, which nobody else may have open.
    static void setForcedWrites(const Login& login, bool forced);

    /// The same link to the server with a write transaction of its own, for a window that keeps one open.
    std::unique_ptr<Connection> fork() const;
    bool inTransaction() const { return m_depth > 0; }

    Rows select(const QString& sql, const Params& params = {});
    /// The first row, which is false when there is none.
    Row selectRow(const QString& sql, const Params& params = {});
    /// The first column of the first row; null when there is none.
    Value selectValue(const QString& sql, const Params& params = {}) { return selectRow(sql, params)[0]; }
    bool exists(const QString& sql, const Params& params = {}) { return bool(selectRow(sql, params)); }
    /// The blobs of the columns that `leaveUnread` accepts arrive as Value::Unread.
    Cursor openCursor(const QString& sql, const Params& params = {},
                      const std::function<bool(const Columns&, int)>& leaveUnread = {});
    /// Copies the blob in the first column of the first row, piece by piece. False when there is none.
    bool copyBlob(const QString& sql, const Params& params, QIODevice& target);
    /// The columns that the statement would give, without running it.
    Columns describe(const QString& sql);

    /// Runs a statement that writes. Returns how many rows it inserted, changed or deleted.
    int execute(const QString& sql, const Params& params = {});
    /// Runs a statement that writes and returns a row: "execute procedure", or one with "returning".
    Row call(const QString& sql, const Params& params = {});
    /// Runs a select that writes: one from a procedure that does, or "with lock".
    Rows selectWriting(const QString& sql, const Params& params = {});

    /// For tests and benchmarks: the statements run so far.
    qint64 statementCount() const;
    /// For tests: makes the `n`th statement from now fail (1 is the next); 0 withdraws that.
    void failStatement(int n);

private:
    friend class Transaction;
    friend class Snapshot;
    struct Writing;
    struct Result {
        std::shared_ptr<const Columns> columns;
        Rows rows;
        int affected = 0;
    };

    client::Attachment& attachment() const;
    void attach(const Login& login, bool creating);
    Result run(const QString& sql, const Params& params, size_t maxRows);
    Result write(const QString& sql, const Params& params);
    void begin();
    void beginSnapshot();
    void commit();
    void rollback() noexcept;
    void savepoint(const char* command, int level);

    Login m_login;
    std::shared_ptr<client::Attachment> m_attachment;
    std::unique_ptr<Writing> m_writing;
    bool m_isFork = false;
    int m_depth = 0;
};

/// Makes everything done on the connection one transaction, which rolls back unless it is committed.
/// Inside another it is a savepoint: abandoning it undoes only its own work.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() { rollback(); }

    void commit();
    void rollback() noexcept;

private:
    Connection* m_connection;
};

/// Makes every select on the connection see the database as it was when the snapshot began, so that what another
/// workstation commits meanwhile is seen whole or not at all. It only reads. Inside a Transaction it changes nothing:
/// the transaction's own reads go on.
class Snapshot {
public:
    explicit Snapshot(Connection& connection);
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot();

private:
    Connection* m_connection;
    bool m_own;
};

}  // namespace db
