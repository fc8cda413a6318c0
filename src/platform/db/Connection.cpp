/*
 * Runs SQL over an attachment that forks can share, each connection with a write transaction of
 * its own. Reads use the attachment's standing read transaction unless one is open here, and a
 * write outside a transaction gets its own and is repeated after a conflict. A statement is on
 * loan for one run, which for a cursor lasts until its rows end or it is destroyed. Nested
 * transactions are savepoints within one real transaction, so each begin must be matched by one
 * commit or rollback, the innermost first.
 */
#include "platform/db/Connection.h"

#include "platform/db/Attachment.h"
#include "platform/db/Engine.h"
#include "platform/db/SnapshotWriting.h"
#include "platform/os/Termination.h"

#include <deque>
#include <ibase.h>
#include <map>
#include <mutex>

namespace db {

using namespace client;
using namespace Firebird;

namespace {

constexpr size_t allRows = std::numeric_limits<size_t>::max();
constexpr int attemptsOnConflict = 50;
constexpr int pageSize = 8192;

/// The connections under a SnapshotWriting, with how many hold each.
std::mutex snapshotWritersMutex;
std::map<const Connection*, int> snapshotWriters;

bool writesInSnapshot(const Connection* connection)
{
    const std::scoped_lock lock(snapshotWritersMutex);
    return snapshotWriters.contains(connection);
}

void identify(ParameterBlock& block, const Login& login)
{
    // The first tag declares the strings of the block and the file's name to be UTF-8, which is
    // how they are passed.
    block.add(isc_dpb_utf8_filename).add(isc_dpb_lc_ctype, "UTF8").add(isc_dpb_user_name, login.user);
    if (!login.password.isEmpty())
        block.add(isc_dpb_password, login.password);
}

/// What the provider is to open: a server's connection string as it is, a file of the embedded engine once checked.
QByteArray target(const Login& login, bool creating = false)
{
    return (isRemote(login.database) ? login.database : ownEmbeddedFile(login.database, creating)).toUtf8();
}

/// The rows of a cursor, fetched a few at a time, each into a buffer of its own, and then read one after another.
/// Apart, the engine's fetching and our reading each keep to the processor's caches: a data set reads 200,000 rows in
/// about 8 % less time than when the two take turns at each row. The batches double from one row, so that a cursor
/// read for its first row fetches only that row.
class RowsAhead {
public:
    /// The row that next() moved to.
    const char* row() const { return m_buffers[m_next].data(); }
    /// False after the last row. A failure to fetch is thrown once the rows fetched before it have been read.
    bool next(IResultSet* cursor, Status& status, size_t rowSize);

private:
    static constexpr size_t mostRows = 16;
    static constexpr size_t mostBytes = 64 * 1024;

    std::vector<std::vector<char>> m_buffers;
    size_t m_next = 0;
    size_t m_count = 0;
    size_t m_batch = 0;
    bool m_ended = false;
    std::exception_ptr m_failure;
};

bool RowsAhead::next(IResultSet* cursor, Status& status, size_t rowSize)
{
    // Still within the batch. On the very first call m_count is 0, so this falls through to
    // fetching.
    if (++m_next < m_count)
        return true;
    // The failure is cleared as it is thrown; a further call then finds m_ended set and returns
    // false.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    m_next = 0;
    m_count = 0;
    if (m_ended)
        return false;
    // Rows of 100 bytes come in batches of 1, 2, 4, 8 and then 16. Rows of 10,000 bytes stop at 6,
    // as 65,536 / 10,000 is 6, and a row larger than 64 KiB still gets a batch of one.
    m_batch =
        std::clamp(2 * m_batch, size_t(1), std::clamp(mostBytes / std::max(rowSize, size_t(1)), size_t(1), mostRows));
    if (m_buffers.size() < m_batch)
        m_buffers.resize(m_batch, std::vector<char>(rowSize));
    try {
        while (m_count < m_batch && !m_ended) {
            if (cursor->fetchNext(&status, m_buffers[m_count].data()) == IStatus::RESULT_OK)
                ++m_count;
            else
                m_ended = true;
        }
    } catch (...) {
        // The cursor is not asked again after a failure. If rows were fetched before it, they are
        // handed out first and the failure is kept for later.
        m_ended = true;
        if (m_count == 0)
            throw;
        m_failure = std::current_exception();
    }
    return m_count > 0;
}

/// A statement on loan from the attachment, with its cursor when it has one open.
class Running {
public:
    // The order in which the members are declared matters: the context comes from the attachment,
    // and the statement needs both. Holding the attachment by shared_ptr keeps it alive until the
    // statement has been returned.
    Running(std::shared_ptr<Attachment> attachment, ITransaction* writing, const QString& sql)
        : m_attachment(std::move(attachment)), m_context(m_attachment->context(writing)),
          m_statement(m_attachment->take(sql, m_context))
    {
    }
    Running(const Running&) = delete;
    ~Running()
    {
        // The cursor must be closed before the statement goes back, or the next borrower would get
        // one that is still in use.
        finishQuietly(m_cursor, &IResultSet::close);
        m_attachment->giveBack(std::move(m_statement));
    }

    Statement& statement() { return *m_statement; }
    const std::shared_ptr<Columns>& columns() { return m_statement->output().columns(); }

    void start(const Params& params)
    {
        m_attachment->countStatement();
        if (m_statement->hasCursor()) {
            m_cursor = m_statement->open(params, m_context);
        } else {
            m_statement->execute(params, m_context);
            // Without a cursor, the values returned lie in the output buffer already and count as
            // a single row.
            m_hasOnlyRow = columns()->size() > 0;
        }
    }

    bool advance()
    {
        m_attachment->context(nullptr);  // throws once the connection is closed
        if (!m_cursor) {
            m_row = static_cast<const char*>(m_statement->output().buffer());
            // True the first time and false from then on, so the one row is read once.
            return std::exchange(m_hasOnlyRow, false);
        }
        if (!m_ahead.next(m_cursor.get(), m_status, m_statement->output().size()))
            return false;
        m_row = m_ahead.row();
        return true;
    }

    std::vector<Value> values(const std::vector<bool>& unread = {}, TextBlock* texts = nullptr)
    {
        std::vector<Value> values;
        values.reserve(columns()->size());
        readInto(values, unread, texts);
        return values;
    }
    void readInto(std::vector<Value>& into, const std::vector<bool>& unread, TextBlock* texts)
    {
        m_statement->output().read(m_row, m_context, unread, into, texts);
    }
    bool copyBlob(QIODevice& target) { return m_statement->output().copyBlob(m_row, 0, target, m_context); }

private:
    std::shared_ptr<Attachment> m_attachment;
    Context m_context;
    std::unique_ptr<Statement> m_statement;
    Handle<IResultSet> m_cursor;
    RowsAhead m_ahead;
    /// The row that advance() moved to.
    const char* m_row = nullptr;
    Status m_status;
    bool m_hasOnlyRow = false;
};

}  // namespace

struct Cursor::State {
    std::optional<Running> running;
    std::shared_ptr<const Columns> columns;
    std::vector<bool> unread;
    // Rows read in advance because a transaction was open; `running` is empty by then.
    std::deque<std::vector<Value>> fetched;
    TextBlock texts;
};

Cursor::Cursor(std::unique_ptr<State> state) : m_state(std::move(state)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
// The moves and the destructor are defined here because they need the complete State, which the
// header cannot see.
Cursor::~Cursor() = default;

const std::shared_ptr<const Columns>& Cursor::columns() const
{
    return m_state->columns;
}

std::vector<Value> Cursor::fetch()
{
    std::vector<Value> values;
    values.reserve(m_state->columns->size());
    fetch(values);
    return values;
}

bool Cursor::fetch(std::vector<Value>& into)
{
    if (m_state->running && m_state->running->advance()) {
        m_state->running->readInto(into, m_state->unread, &m_state->texts);
        return true;
    }
    // At the end of the rows the statement goes back at once, without waiting for the cursor's
    // destruction. Rows read in advance are then served from the queue.
    m_state->running.reset();
    if (m_state->fetched.empty())
        return false;
    std::ranges::move(m_state->fetched.front(), std::back_inserter(into));
    m_state->fetched.pop_front();
    return true;
}

struct Connection::Writing {
    Handle<ITransaction> handle;
    /// A savepoint could not be undone, so what is left must never be committed.
    bool spoiled = false;
};

Connection::Connection() : m_writing(std::make_unique<Writing>()) {}

Connection::Connection(const Login& login) : Connection()
{
    open(login);
}

Connection::~Connection()
{
    close();
}

void Connection::open(const Login& login)
{
    attach(login, false);
}

void Connection::create(const Login& login)
{
    attach(login, true);
}

void Connection::attach(const Login& login, bool creating)
{
    // Whatever was open is closed first, so a failed attempt leaves the connection closed and not
    // on the former database.
    close();
    Status status;
    ParameterBlock block(IXpbBuilder::DPB);
    identify(block, login);
    block.add(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    if (creating)
        block.add(isc_dpb_set_db_charset, "UTF8").add(isc_dpb_page_size, pageSize);
    const auto method = creating ? &IProvider::createDatabase<Status> : &IProvider::attachDatabase<Status>;
    m_attachment = std::make_shared<Attachment>(Handle<IAttachment>(
        (provider()->*method)(&status, target(login, creating).constData(), block.size(), block.data())));
    m_login = login;
    os::keepTerminationSignals();
}

// The setting is stored in the database by the act of attaching, so there is nothing to run in
// between. Unlike an ordinary close, a failure to detach is thrown.
void Connection::setForcedWrites(const Login& login, bool forced)
{
    Status status;
    ParameterBlock block(IXpbBuilder::DPB);
    identify(block, login);
    block.add(isc_dpb_force_write, int(forced));
    Handle<IAttachment> handle(
        provider()->attachDatabase(&status, target(login).constData(), block.size(), block.data()));
    finish(handle, &IAttachment::detach);
}

void Connection::close()
{
    // The transaction lives in the attachment and has to end before it. A fork only drops its
    // share, while the connection that attached detaches for all, after which its forks are no
    // longer open.
    finishQuietly(m_writing->handle, &ITransaction::rollback);
    if (m_attachment && !m_isFork)
        m_attachment->detach();
    m_attachment.reset();
    m_isFork = false;
}

bool Connection::isOpen() const
{
    return m_attachment && m_attachment->isAttached();
}

// The fork shares the idle statements and the read transaction but starts with no write
// transaction, so its commits and rollbacks are independent of this connection's.
std::unique_ptr<Connection> Connection::fork() const
{
    auto other = std::make_unique<Connection>();
    other->m_login = m_login;
    other->m_attachment = m_attachment;
    other->m_isFork = true;
    return other;
}

Attachment& Connection::attachment() const
{
    if (!m_attachment)
        throw Attachment::notConnected();
    return *m_attachment;
}

Connection::Result Connection::run(const QString& sql, const Params& params, size_t maxRows)
{
    Running running(attachment().shared_from_this(), m_writing->handle.get(), sql);
    running.start(params);
    Result result{running.columns()};
    // The limit is tested before advancing, so a limit of 1 never asks for a second row.
    while (result.rows.size() < maxRows && running.advance())
        result.rows.emplace_back(result.columns, running.values());
    if (!running.statement().hasCursor())
        result.affected = running.statement().affectedRows();
    return result;
}

Connection::Result Connection::write(const QString& sql, const Params& params)
{
    // Within the caller's transaction a conflict is passed on: repeating this statement alone
    // would not repeat the work done before it.
    if (inTransaction())
        return run(sql, params, allRows);
    for (int attempt = 1;; ++attempt) {
        try {
            // Made anew inside the try, so the failed transaction has ended before the next
            // attempt begins. The commit is inside too, since it can meet the conflict as well.
            // The fiftieth conflict is thrown.
            Transaction transaction(*this);
            Result result = run(sql, params, allRows);
            transaction.commit();
            return result;
        } catch (const Error& error) {
            if (!error.isConflict() || attempt == attemptsOnConflict)
                throw;
        }
    }
}

Rows Connection::select(const QString& sql, const Params& params)
{
    // Outside a transaction this runs in the read-only one, so a statement that writes must go
    // through write().
    return run(sql, params, allRows).rows;
}

Row Connection::selectRow(const QString& sql, const Params& params)
{
    Result result = run(sql, params, 1);
    // Without a row the result still carries the columns, but no values.
    return result.rows.empty() ? Row(result.columns) : std::move(result.rows.front());
}

Cursor Connection::openCursor(const QString& sql, const Params& params,
                              const std::function<bool(const Columns&, int)>& leaveUnread)
{
    auto state = std::make_unique<Cursor::State>();
    Running& running = state->running.emplace(attachment().shared_from_this(), m_writing->handle.get(), sql);
    const Columns& columns = *(state->columns = running.columns());
    // The caller is asked about blobs only; other columns are always read.
    for (int index = 0; leaveUnread && index < columns.size(); ++index)
        state->unread.push_back(columns[index].isBlob() && leaveUnread(columns, index));
    running.start(params);
    if (inTransaction()) {  // its end would close the cursor
        // The whole result is held in memory, however little of it is looked at later.
        while (running.advance())
            state->fetched.push_back(running.values(state->unread, &state->texts));
        state->running.reset();
    }
    return Cursor(std::move(state));
}

bool Connection::copyBlob(const QString& sql, const Params& params, QIODevice& target)
{
    Running running(attachment().shared_from_this(), m_writing->handle.get(), sql);
    running.start(params);
    return running.advance() && running.copyBlob(target);
}

Columns Connection::describe(const QString& sql)
{
    // The statement is prepared but not started. The columns are copied, as it goes back at the
    // end of this line.
    return *Running(attachment().shared_from_this(), m_writing->handle.get(), sql).columns();
}

int Connection::execute(const QString& sql, const Params& params)
{
    return write(sql, params).affected;
}

Row Connection::call(const QString& sql, const Params& params)
{
    Result result = write(sql, params);
    return result.rows.empty() ? Row(result.columns) : std::move(result.rows.front());
}

Rows Connection::selectWriting(const QString& sql, const Params& params)
{
    return write(sql, params).rows;
}

qint64 Connection::statementCount() const
{
    return attachment().statementCount;
}

void Connection::failStatement(int n)
{
    // With 10 statements counted, an n of 1 sets 11, so the very next one fails. Zero or less
    // calls the failure off.
    attachment().failingStatement = n > 0 ? statementCount() + n : 0;
}

// The real transaction is level 1, so the first nested one makes guard_2, and its commit or
// rollback, at depth 2, names guard_2 again. These commands are not counted as statements.
void Connection::savepoint(const char* command, int level)
{
    Status status;
    const QByteArray sql = command + QByteArray(" guard_") + QByteArray::number(level);
    const Context context = attachment().context(m_writing->handle.get());
    context.attachment->execute(&status, context.transaction, sql.size(), sql.constData(), SQL_DIALECT_V6, nullptr,
                                nullptr, nullptr, nullptr);
}

void Connection::begin()
{
    // Only the outermost begin decides between snapshot and read committed. Assigning a whole
    // Writing also clears `spoiled`.
    if (m_depth == 0)
        *m_writing = {attachment().startWriting(writesInSnapshot(this))};
    else
        savepoint("savepoint", m_depth + 1);
    // Raised only after success, so a begin that throws needs no rollback.
    ++m_depth;
}

// Only for a connection without an open transaction, as the assignment replaces the handle;
// Snapshot checks this.
void Connection::beginSnapshot()
{
    *m_writing = {attachment().startSnapshot()};
    ++m_depth;
}

void Connection::commit()
{
    // Also refuses when the connection was closed in the meantime. If commit throws, the depth
    // stays as it was and the caller still has to roll back.
    if (!m_writing->handle || m_writing->spoiled)
        throw Attachment::notConnected();
    if (m_depth == 1)
        finish(m_writing->handle, &ITransaction::commit);
    else
        savepoint("release savepoint", m_depth);
    --m_depth;
}

void Connection::rollback() noexcept
{
    if (m_depth == 1) {
        finishQuietly(m_writing->handle, &ITransaction::rollback);
    } else {
        try {
            savepoint("rollback to savepoint", m_depth);
        } catch (const Error&) {
            // The inner work is still in the transaction, so the outer commit must fail rather
            // than store it.
            m_writing->spoiled = true;
        }
    }
    --m_depth;
}

// Within an open transaction nothing is started, and reads see what that transaction sees.
Snapshot::Snapshot(Connection& connection) : m_connection(&connection), m_own(!connection.inTransaction())
{
    if (m_own)
        connection.beginSnapshot();
}

Snapshot::~Snapshot()
{
    // It wrote nothing, so ending it either way is the same.
    if (m_own)
        m_connection->rollback();
}

SnapshotWriting::SnapshotWriting(Connection& connection) : m_connection(&connection)
{
    const std::scoped_lock lock(snapshotWritersMutex);
    // Counted because several may overlap on one connection. It affects the next outermost begin,
    // not a transaction already open.
    ++snapshotWriters[m_connection];
}

SnapshotWriting::~SnapshotWriting()
{
    const std::scoped_lock lock(snapshotWritersMutex);
    // The entry has to go at zero, since writesInSnapshot looks only for its presence, and a later
    // connection may have the same address.
    if (--snapshotWriters[m_connection] == 0)
        snapshotWriters.erase(m_connection);
}

Transaction::Transaction(Connection& connection) : m_connection(&connection)
{
    connection.begin();
}

void Transaction::commit()
{
    Q_ASSERT(m_connection);
    m_connection->commit();
    // Cleared only after success, so after a failed commit a rollback still has something to end.
    m_connection = nullptr;
}

void Transaction::rollback() noexcept
{
    // Does nothing after a commit or an earlier rollback.
    if (m_connection)
        std::exchange(m_connection, nullptr)->rollback();
}

}  // namespace db
