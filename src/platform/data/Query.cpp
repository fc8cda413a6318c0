/*
 * Runs a dataset's select through a cursor and stores its edits, either with statements written by
 * hand or with ones generated from a table and a key. The parameters come from the master's
 * current row first and from the query's own values second. A write runs one statement for the
 * current row, copies what it returns into that row, and a reread then finds the row again by its
 * key. The key fields hold this together, since the generated conditions, the :OLD_ parameters, a
 * row's identity and the later reading of a blob all rest on them.
 */
#include "platform/data/Query.h"

#include "platform/db/SqlText.h"

namespace data {

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString identifier(const QString& name)
{
    return u'"' + name + u'"';
}

}  // namespace

Query::Query(db::Connection& connection, Statements statements, QObject* parent)
    : DataSet(parent), m_connection(connection), m_statements(std::move(statements))
{
}

Query::Query(db::Connection& connection, const QString& select, QObject* parent)
    : Query(connection, Statements{.select = select}, parent)
{
}

// Only parameters of the select that are also fields of the master are returned: for a select with
// :A and :C and a master with fields A and B, that is A alone. It is empty once the master is
// destroyed, as m_master is then null.
db::Params Query::masterValues() const
{
    db::Params values;
    if (m_master)
        for (const QString& name : db::parameterNames(select()))
            if (m_master->findField(name))
                values.set(name, (*m_master)[name]);
    return values;
}

// The master's value wins over one set by setParam under the same name.
db::Params Query::params() const
{
    db::Params values = masterValues();
    for (const QString& name : db::parameterNames(select()))
        if (!values.find(name))
            values.set(name, m_params.find(name) ? *m_params.find(name) : db::Value());
    return values;
}

void Query::open(const db::Params& params)
{
    for (const auto& [name, value] : params)
        setParam(name, value);
    reopen();
}

void Query::setMaster(DataSet& master)
{
    m_master = &master;
    // Edits pending here are finished while the master is still on the row that they belong to.
    master.leavingRow.add(this, [this] { finishEditing(); });
    master.masterChange.add(this, [this] {
        // A change in the master that touches none of the values used here must not cost a new
        // select, so the values are compared with those of the last opening.
        if (isOpen() && !std::ranges::equal(masterValues(), m_openedFor))
            reopen();
    });
}

void Query::initialiseNewRow()
{
    for (const auto& [name, value] : masterValues())
        if (findField(name))
            set(name, value);
}

const db::Columns& Query::startReading()
{
    // Letting the old cursor go first returns its statement to the attachment, where opening the
    // same select finds it again instead of preparing a second one.
    m_cursor.reset();
    m_openedFor = masterValues();
    // A blob's id dies when its row is updated, so one can wait only if the row's key can find it again.
    const QStringList key = keyFields();
    // A blob from a joined table is read at once, since the key can find only rows of
    // m_statements.table.
    m_cursor = m_connection.openCursor(select(), params(), [&](const db::Columns& columns, int index) {
        return !key.isEmpty() && !m_statements.table.isEmpty() && same(columns[index].table, m_statements.table) &&
               std::ranges::all_of(key, [&](const QString& name) { return columns.find(name) >= 0; });
    });
    return *m_cursor->columns();
}

db::Value Query::readBlob(int row, const Field& blob) const
{
    db::Params key;
    // The current row may hold an edited key that is not stored yet, so the table still has to be
    // asked with the old value.
    for (const QString& name : keyFields())
        key.set("OLD_" + name, row == this->row() ? oldValue(name) : at(row)[name]);
    return m_connection.selectValue(
        QString("select %1 from %2 where %3").arg(identifier(blob.field), m_statements.table, keyCondition(true)), key);
}

QStringList Query::keyFields() const
{
    // "id, line" becomes ID and LINE; an empty key gives an empty list.
    return m_statements.key.toUpper().remove(u' ').split(u',', Qt::SkipEmptyParts);
}

std::vector<db::Value> Query::identityOf(int row) const
{
    std::vector<db::Value> values;
    for (const QString& name : keyFields())
        if (const Field* key = findField(name))
            values.push_back(at(row)[*key]);
    return values;
}

/// The table's column behind a field. A select from a view or a procedure names none, and then the name decides.
QString Query::columnOf(const Field& field) const
{
    const auto isOwn = [&](const Field* one) { return same(one->table, m_statements.table); };
    // If one field is known to come from the table, the origins reported for the select count for
    // all fields, and a field from elsewhere gets an empty name, which keeps it out of generated
    // statements.
    if (std::ranges::any_of(fields(), isOwn))
        return isOwn(&field) ? field.field : QString();
    return m_connection.describe("select * from " + m_statements.table).find(field.name) >= 0 ? field.name : QString();
}

// For the key "ID,LINE" this gives "ID" = :OLD_ID and "LINE" = :OLD_LINE. With `inTable` the left
// side is the table's column, otherwise the name that the select gives it, as needed around a
// derived table.
QString Query::keyCondition(bool inTable) const
{
    QStringList terms;
    for (const QString& name : keyFields()) {
        const QString column = inTable ? columnOf(field(name)) : QString();
        terms << identifier(column.isEmpty() ? name : column) + " = :OLD_" + name;
    }
    return terms.join(" and ");
}

// Starts from the select's own parameters and then lets the row override them for the names in
// `sql`. A field called OLD_X is taken before the old value of X. A name found nowhere is left
// out, and binding the statement then throws.
db::Params Query::rowParams(const QString& sql) const
{
    db::Params values = params();
    for (const QString& name : db::parameterNames(sql)) {
        if (findField(name))
            values.set(name, (*this)[name]);
        else if (name.startsWith("OLD_") && findField(name.mid(4)))
            values.set(name, oldValue(name.mid(4)));
        else if (const db::Value* value = m_params.find(name))
            values.set(name, *value);
    }
    return values;
}

const QString& Query::statementFor(Operation operation) const
{
    return operation == Operation::Insert   ? m_statements.insert
           : operation == Operation::Update ? m_statements.update
                                            : m_statements.remove;
}

bool Query::supports(Operation operation) const
{
    return !statementFor(operation).isEmpty() || (!m_statements.table.isEmpty() && !m_statements.key.isEmpty());
}

void Query::write(Operation operation)
{
    const bool deleting = operation == Operation::Delete;
    // Without handlers the statement goes alone, and outside a transaction the connection repeats
    // it after a conflict. With handlers it runs inside the transaction opened below and is not
    // repeated.
    if ((deleting ? whileDeleting : whilePosting).isEmpty())
        return runStatement(operation);

    // A returned key or other value is written into the row before the commit. If a later step or
    // the commit itself fails, those values were never stored and must leave the row again. The
    // guard looks up row() when it runs, so a handler must not move this dataset.
    const std::vector<db::Value> before(m_rows[row()].values.begin(), m_rows[row()].values.end());
    auto forgetReturnedValues = qScopeGuard([&] { std::ranges::copy(before, m_rows[row()].values.begin()); });
    db::Transaction transaction(m_connection);
    if (deleting)
        whileDeleting();
    runStatement(operation);
    if (!deleting)
        whilePosting();
    transaction.commit();
    forgetReturnedValues.dismiss();
}

void Query::runStatement(Operation operation)
{
    if (const QString& sql = statementFor(operation); !sql.isEmpty()) {
        takeValues(m_connection.call(sql, rowParams(sql)));
    } else if (operation == Operation::Insert) {
        insertGenerated();
    } else if (operation == Operation::Update) {
        updateGenerated();
    } else {
        const QString remove = QString("delete from %1 where %2").arg(m_statements.table, keyCondition(true));
        m_connection.execute(remove, rowParams(remove));
    }
}

QList<std::pair<const Field*, QString>> Query::changedColumns() const
{
    QList<std::pair<const Field*, QString>> changed;
    // isChanged is asked first because columnOf may have to describe the table.
    for (const Field* field : fields())
        if (const QString column = isChanged(*field) ? columnOf(*field) : QString(); !column.isEmpty())
            changed.emplace_back(field, identifier(column));
    return changed;
}

// With NAME changed and the key ID this is: insert into T ("NAME") values (:NAME) returning "ID"
// as "ID". The alias matters because takeValues looks fields up by name, and the column may be
// called otherwise. A row with no changes is inserted with "default values".
void Query::insertGenerated()
{
    QStringList columns, values, returned;
    for (const auto& [field, column] : changedColumns()) {
        columns << column;
        values << u':' + field->name;
    }
    for (const QString& name : keyFields())
        returned << identifier(columnOf(field(name))) + " as " + identifier(name);
    const QString given = columns.isEmpty() ? QString("default values")
                                            : QString("(%1) values (%2)").arg(columns.join(", "), values.join(", "));
    const QString sql = QString("insert into %1 %2 returning %3").arg(m_statements.table, given, returned.join(", "));
    takeValues(m_connection.call(sql, rowParams(sql)));
}

// The condition uses the old key, so a changed key still finds its row. Without changed columns
// nothing is sent.
void Query::updateGenerated()
{
    QStringList assignments;
    for (const auto& [field, column] : changedColumns())
        assignments << column + " = :" + field->name;
    if (assignments.isEmpty())
        return;
    const QString sql =
        QString("update %1 set %2 where %3").arg(m_statements.table, assignments.join(", "), keyCondition(true));
    if (m_connection.execute(sql, rowParams(sql)) == 0)
        throw Error(tr("El registro ya no existe: otro usuario lo ha borrado."));
}

// A missing row changes nothing. Calculated fields keep their values, and of several columns with
// one name only the one that find() gives is taken.
void Query::takeValues(const db::Row& source)
{
    for (int index = 0; source && index < source.columns().size(); ++index) {
        const QString& name = source.columns()[index].name;
        const Field* target = findField(name);
        if (target && !target->isCalculated() && source.columns().find(name) == index)
            m_rows[row()].values[target->index()] = source[index];
    }
}

void Query::rereadRow()
{
    const auto reread = [this](const QString& sql, const db::Params& values) {
        const db::Row found = m_connection.selectRow(sql, values);
        takeValues(found);
        return bool(found);
    };
    if (!m_statements.refresh.isEmpty()) {
        reread(m_statements.refresh, rowParams(m_statements.refresh));
        return;
    }
    if (m_statements.key.isEmpty())
        return;

    // A derived table needs a distinct name for each column; and the row may no longer meet the select's conditions.
    const bool derivable = std::ranges::all_of(
        fields(), [&](const Field* field) { return !field->name.isEmpty() && findField(field->name) == field; });
    // The line break ends a "--" comment on the select's last line, which would otherwise swallow
    // the closing bracket.
    const QString viaSelect = QString("select * from (%1\n) where %2").arg(select(), keyCondition(false));
    try {
        if (derivable && reread(viaSelect, rowParams(keyCondition(false))))
            return;
    } catch (const db::Error& error) {
        if (error.sqlCode() != -104)  // an expression without an alias
            throw;
    }
    // Reached when the select cannot be wrapped or no longer returns the row. Fields that match no
    // column of the table by name keep what they had.
    if (!m_statements.table.isEmpty())
        reread(QString("select * from %1 where %2").arg(m_statements.table, keyCondition(true)),
               rowParams(keyCondition(true)));
}

void Query::refreshRow()
{
    finishEditing();
    if (isEmpty())
        return;
    // Nothing can find a single row here, so the whole dataset is read again.
    if (m_statements.refresh.isEmpty() && m_statements.key.isEmpty())
        return refresh();
    rereadRow();
    if (!isSuspended())
        emit rowChanged(row());
    announceCurrentRow();
}

}  // namespace data
