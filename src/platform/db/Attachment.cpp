/*
 * Prepares statements, lends them out and keeps the idle ones for reuse, on one attachment that
 * also holds a read transaction open until it is detached. A statement leaves the idle list while
 * it is in use, so no two users share its buffers, and returns to the front afterwards. Named
 * parameters are turned into positions at preparation and matched with their values at each run.
 * The transaction is chosen per run, so a statement prepared in one can later run in another.
 */
#include "platform/db/Attachment.h"

#include <QCoreApplication>

#include <ibase.h>

namespace db::client {

using namespace Firebird;

namespace {

constexpr size_t idleStatements = 400;
constexpr int lockTimeoutSeconds = 15;

Handle<IStatement> prepare(const QString& sql, Context context)
{
    Status status;
    const QByteArray text = sql.toUtf8();
    // Prefetching brings the metadata along with the preparation, which spares the requests that
    // follow it further trips to the server.
    return Handle<IStatement>(context.attachment->prepare(&status, context.transaction, text.size(), text.constData(),
                                                          SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA));
}

Handle<IMessageMetadata> metadataOf(IStatement* statement, IMessageMetadata* (IStatement::*side)(Status*))
{
    Status status;
    return Handle<IMessageMetadata>((statement->*side)(&status));
}

}  // namespace

Statement::Statement(const QString& sql, Context context) : Statement(sql, extractParameters(sql), context) {}

// The members are initialised in the order of their declaration, and both messages need m_handle
// to be ready.
Statement::Statement(QString sql, const BoundSql& bound, Context context)
    : m_sql(std::move(sql)), m_parameters(bound.names), m_handle(prepare(bound.text, context)),
      m_input(metadataOf(m_handle.get(), &IStatement::getInputMetadata)),
      m_output(metadataOf(m_handle.get(), &IStatement::getOutputMetadata))
{
    Status status;
    m_hasCursor = m_handle->getFlags(&status) & IStatement::FLAG_HAS_CURSOR;
    m_isDefinition = m_handle->getType(&status) == isc_info_sql_stmt_ddl;
}

void Statement::bind(const Params& params, Context context)
{
    for (int index = 0; index < m_input.columns()->size(); ++index) {
        const QString name = m_parameters.value(index);
        const Value* value = params.find(name);
        if (!value) {
            // A value may also be given under its parameter's position. With the distinct names A
            // and B, "0" fills every use of :A and "1" fills :B.
            const QStringList distinct = parameterNames(m_sql);
            value = params.find(QString::number(distinct.indexOf(name)));
        }
        if (!value)
            throw Error({QCoreApplication::translate("Statement", "Falta el valor del parámetro %1.").arg(name)});
        m_input.write(index, *value, context);
    }
}

void Statement::execute(const Params& params, Context context)
{
    bind(params, context);
    Status status;
    m_handle->execute(&status, context.transaction, m_input.metadata(), m_input.buffer(), m_output.metadata(),
                      m_output.buffer());
}

Handle<IResultSet> Statement::open(const Params& params, Context context)
{
    bind(params, context);
    Status status;
    return Handle<IResultSet>(m_handle->openCursor(&status, context.transaction, m_input.metadata(), m_input.buffer(),
                                                   m_output.metadata(), 0));
}

int Statement::affectedRows() const
{
    Status status;
    // A definition counts as 0 rows without asking the engine.
    return m_isDefinition ? 0 : int(m_handle->getAffectedRecords(&status));
}

Attachment::Attachment(Handle<IAttachment> handle) : m_handle(std::move(handle))
{
    Status status;
    ParameterBlock block(IXpbBuilder::TPB);
    // Read committed lets this long-lived transaction see what others commit, and with record
    // versions it reads the last committed version of a row instead of stumbling over a pending
    // update. Being read-only, it does not hold back the cleaning up of old versions.
    block.add(isc_tpb_read).add(isc_tpb_read_committed).add(isc_tpb_rec_version);
    m_reading.reset(m_handle->startTransaction(&status, block.size(), block.data()));
}

Error Attachment::notConnected()
{
    return Error({QCoreApplication::translate("Attachment", "No hay conexión con la base de datos.")}, -904,
                 {isc_bad_db_handle});
}

// Statements and the transaction belong to the attachment, so they go first. Each handle is null
// afterwards, even after a failure, so a second call does nothing.
void Attachment::detach()
{
    m_idle.clear();
    finishQuietly(m_reading, &ITransaction::commit);
    finishQuietly(m_handle, &IAttachment::detach);
}

Context Attachment::context(ITransaction* writing) const
{
    if (!m_handle)
        throw notConnected();
    return {m_handle.get(), writing ? writing : m_reading.get()};
}

Handle<ITransaction> Attachment::startWriting(bool snapshot)
{
    Status status;
    ParameterBlock block(IXpbBuilder::TPB);
    block.add(isc_tpb_write);
    if (snapshot)
        block.add(isc_tpb_concurrency);
    else
        block.add(isc_tpb_read_committed).add(isc_tpb_rec_version);
    block.add(isc_tpb_wait);
    // A writer waits up to 15 seconds for another's lock and then fails.
    block.add(isc_tpb_lock_timeout, lockTimeoutSeconds);
    return Handle<ITransaction>(context(nullptr).attachment->startTransaction(&status, block.size(), block.data()));
}

Handle<ITransaction> Attachment::startSnapshot()
{
    Status status;
    ParameterBlock block(IXpbBuilder::TPB);
    block.add(isc_tpb_read).add(isc_tpb_concurrency).add(isc_tpb_nowait);
    return Handle<ITransaction>(context(nullptr).attachment->startTransaction(&status, block.size(), block.data()));
}

std::unique_ptr<Statement> Attachment::take(const QString& sql, Context context)
{
    // The text must match letter for letter; a different space means a new preparation.
    const auto idle = std::ranges::find(m_idle, sql, &Statement::sql);
    if (idle != m_idle.end()) {
        auto statement = std::move(*idle);
        m_idle.erase(idle);
        return statement;
    }
    auto statement = std::make_unique<Statement>(sql, context);
    if (statement->isDefinition())
        m_idle.clear();  // prepared statements keep their tables from being changed
    return statement;
}

void Attachment::giveBack(std::unique_ptr<Statement> statement)
{
    // After a detach a late return only destroys the statement.
    if (!m_handle || statement->isDefinition())
        return;
    m_idle.push_front(std::move(statement));
    // The 401st statement pushes out the one that has been idle longest.
    if (m_idle.size() > idleStatements)
        m_idle.pop_back();
}

void Attachment::countStatement()
{
    // The count is raised first and so is at least 1, which is why a failingStatement of 0 never
    // matches.
    if (++statementCount == failingStatement)
        throw Error({"Simulated failure"});
}

}  // namespace db::client
