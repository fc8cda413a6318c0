/*
 * Holds the rows of a query in memory, fetched as they are needed, with one current row to browse,
 * edit, insert or delete. The values lie in blocks whose storage stays put, and m_rows holds spans
 * into them in display order. Moves go through moveTo, which first ends an edit. An edit starts in
 * startEditing, which copies the row, is changed by set and ends in post or cancel. Signals go
 * through notify, which is silent during a Suspension; the end of the last one makes up for them.
 */
#include "platform/data/DataSet.h"

#include "platform/base/Error.h"
#include "platform/base/Text.h"

#include <QScopeGuard>

namespace data {

namespace {

// Asks for more rows than there can be, and so for all of them.
constexpr int allRows = std::numeric_limits<int>::max();
constexpr int batch = 64;
/// A block takes as many rows as there are before it, up to this many values, so that a dataset of a few rows takes
/// little room.
constexpr size_t mostValuesInABlock = 4096;

bool matches(const db::Value& held, const db::Value& wanted, Match match)
{
    // A null is compared as it is. Taken as empty text, a null sought with Prefix would match
    // every row.
    if (match == Match::Exact || held.isNull() || wanted.isNull())
        return held == wanted;
    const QString text = foldText(held.toString());
    const QString sought = foldText(wanted.toString());
    return match == Match::Prefix ? text.startsWith(sought) : text == sought || held == wanted;
}

}  // namespace

template <typename... Args>
void DataSet::notify(void (DataSet::*signal)(Args...), Args... args)
{
    if (!isSuspended())
        (this->*signal)(args...);
}

void DataSet::open()
{
    if (isOpen())
        return;
    // Nothing has been read yet, so an exception from here leaves the dataset closed.
    beforeOpen();
    load();
    notify(&DataSet::reset);
    stateChange();
    announceCurrentRow();
    afterOpen();
    afterScroll();
}

void DataSet::close()
{
    if (!isOpen())
        return;
    beforeClose();
    unload();
    stateChange();
    announceCurrentRow();
}

void DataSet::reopen()
{
    if (!isOpen())
        return open();
    {
        // When this ends it announces the new rows, the current row and the change for the
        // details, so that none of it is repeated below.
        const Suspension untilOpen(*this);  // spares the controls and the details an empty dataset in between
        close();
        beforeOpen();
        load();
    }
    stateChange();
    afterOpen();
    afterScroll();
}

void DataSet::refresh()
{
    if (!isOpen())
        return open();
    // Ends an edit in progress before reload drops the rows it belongs to.
    leaveRow();
    reload();
    arrive();
}

void DataSet::load()
{
    // An exception on the way leaves the dataset closed, not half loaded.
    auto giveUp = qScopeGuard([this] { unload(); });
    const db::Columns& columns = startReading();
    m_rows.clear();
    m_blocks.clear();
    m_fields.clear();
    // The Field objects stay and only lose their places, so references handed out by field()
    // outlive a reload.
    for (const auto& field : m_declared)
        field->m_index = -1;
    for (const db::Column& column : columns) {
        Field* field = &declare(column.name);
        if (field->m_index >= 0)  // a repeated name: only the first can be asked for
            field = m_declared.emplace_back(std::make_unique<Field>()).get();
        static_cast<db::Column&>(*field) = column;
        field->m_index = int(m_fields.size());
        m_fields.push_back(field);
    }
    // Stored columns come first, so that a field's index is also its place in the row's values.
    // Calculated fields are numbered after them and have no place there.
    m_storedFields = columns.size();
    for (const auto& field : m_declared) {
        if (field->isCalculated() && field->m_index < 0) {
            field->m_index = int(m_fields.size());
            m_fields.push_back(field.get());
        }
    }

    m_state = State::Browse;
    m_allFetched = false;
    fetch(batch);
    arrangeRows();
    m_row = isEmpty() ? -1 : 0;
    // The flags that first() leaves as well.
    m_bof = true;
    m_eof = false;
    giveUp.dismiss();
}

void DataSet::unload()
{
    stopReading();
    m_rows.clear();
    m_blocks.clear();
    m_row = -1;
    // Keeps fetch from asking a closed cursor for rows.
    m_allFetched = true;
    m_modified = false;
    m_state = State::Inactive;
    notify(&DataSet::reset);
    notify(&DataSet::currentChanged);
}

void DataSet::reload()
{
    // Taken before load, which drops the rows it is made from.
    const Bookmark place = bookmark();
    load();
    {
        // Looking for the row may fetch more rows; the one reset below covers them all.
        const QSignalBlocker untilReset(this);
        const int row = rowOf(place);
        fetch(place.row + 1);
        // When the row is gone, the same position is taken, or the last row: with 5 rows left,
        // position 7 becomes 4. With none left this gives -1.
        m_row = row >= 0 ? row : std::min(std::max(place.row, 0), fetchedCount() - 1);
        m_bof = m_row == 0;
    }
    notify(&DataSet::reset);
}

// Makes the field on first mention, so that it can be set up before the query's columns are known;
// load then fills in the column's part.
Field& DataSet::declare(const QString& name)
{
    Field*& field = m_byName[name.toUpper()];
    if (!field) {
        field = m_declared.emplace_back(std::make_unique<Field>()).get();
        field->name = name.toUpper();
    }
    return *field;
}

Field& DataSet::field(const QString& name)
{
    if (!isOpen())
        return declare(name);
    // While the dataset is open a name must be among its fields; while closed, any name is
    // accepted and declared.
    if (Field* found = findField(name))
        return *found;
    throw Error(tr("No existe el campo %1.").arg(name));
}

Field* DataSet::findField(const QString& name) const
{
    Field* field = m_byName.value(name.toUpper());
    // A field that was declared but is not in the open query has index -1 and counts as missing.
    return isOpen() && field && field->m_index >= 0 ? field : nullptr;
}

Field& DataSet::addCalculated(const QString& name, db::Kind kind, std::function<db::Value(const Record&)> calculate)
{
    Field& field = declare(name);
    field.kind = kind;
    field.readOnly = true;
    // The field gets its index, and with it can be found by name, at the next load.
    field.m_calculate = std::move(calculate);
    return field;
}

db::Value DataSet::valueAt(int row, const Field& field) const
{
    if (field.isCalculated())
        return field.m_calculate(at(row));
    if (field.m_index < 0)
        throw Error(tr("No existe el campo %1.").arg(field.name));
    db::Value& value = m_rows[row].values[field.m_index];
    if (value.is<db::Value::Unread>()) {
        // Kept in the row, so that it is read only once.
        value = readBlob(row, field);
        // The copy of the old values gets it too; otherwise merely looking at it during an edit
        // would make isChanged report a change.
        if (isEditing() && row == m_row)
            m_oldValues[field.m_index] = value;
    }
    return value;
}

db::Value DataSet::readBlob(int, const Field&) const
{
    return {};
}

DataSet::Iterator DataSet::begin()
{
    return Iterator(*this);
}

bool DataSet::Iterator::operator==(std::default_sentinel_t) const
{
    // Comparing with the end is what fetches, so a loop over the rows reads on only as far as it
    // goes, in steps of about 1,024 rows.
    if (m_row >= m_set->fetchedCount())
        m_set->fetchUpTo(m_row + 16 * batch);
    return m_row >= m_set->fetchedCount();
}

bool DataSet::fetch(int count)
{
    while (!m_allFetched && fetchedCount() < count) {
        m_allFetched = true;  // also when reading fails: a broken cursor is not asked again
        std::vector<db::Value>& block = blockWithRoom();
        const size_t start = block.size();
        // When readNext throws, finds no more rows or gives a wrong width, the values it added are
        // taken off again.
        auto dropPartOfARow = qScopeGuard([&] { block.erase(block.begin() + qsizetype(start), block.end()); });
        qint64 id = 0;
        if (!readNext(block, id))
            break;
        if (block.size() != start + size_t(m_storedFields))
            throw std::logic_error("readNext gave a row of another width");
        dropPartOfARow.dismiss();
        m_allFetched = false;
        // The span stays good because blockWithRoom made sure that the row fits without the block
        // growing.
        m_rows.push_back({std::span(block).subspan(start), id});
    }
    return fetchedCount() >= count;
}

// Gives a block with reserved room for one whole row. A block must not grow past what it reserved:
// its values would move, and the spans in m_rows would point to freed memory.
std::vector<db::Value>& DataSet::blockWithRoom()
{
    const size_t width = std::max(m_storedFields, 1);
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < width) {
        // With 10 columns the blocks are made for 1, 1, 2, 4, 8 rows and so on, up to 409.
        const size_t rows =
            std::clamp(size_t(fetchedCount()), size_t(1), std::max(size_t(1), mostValuesInABlock / width));
        m_blocks.emplace_back().reserve(rows * width);
    }
    return m_blocks.back();
}

std::span<db::Value> DataSet::newRow()
{
    std::vector<db::Value>& block = blockWithRoom();
    const size_t start = block.size();
    block.resize(start + m_storedFields);
    return std::span(block).subspan(start);
}

bool DataSet::fetchUpTo(int count)
{
    const int before = fetchedCount();
    // In a guard, so that rows read before an exception are announced as well.
    const auto announce = qScopeGuard([&] {
        if (fetchedCount() > before)
            notify(&DataSet::rowsInserted, before, fetchedCount() - 1);
    });
    return fetch(count);
}

int DataSet::recordCount()
{
    // Reads the whole result to count it.
    fetchUpTo(allRows);
    return fetchedCount();
}

void DataSet::leaveRow()
{
    // Posts or cancels the edit. When posting throws, the row is not left.
    finishEditing();
    leavingRow();
}

void DataSet::announceCurrentRow()
{
    notify(&DataSet::currentChanged);
    if (!isSuspended())
        masterChange();
}

void DataSet::arrive()
{
    announceCurrentRow();
    afterScroll();
}

// Takes positions outside the rows as well: below 0 goes to the first row and sets m_bof, past the
// end goes to the last and sets m_eof.
void DataSet::moveTo(int row)
{
    requireOpen();
    leaveRow();
    // Fetches one row beyond the one wanted. The test keeps row + 2 from overflowing when last()
    // passes allRows.
    fetchUpTo(row < allRows - 1 ? row + 2 : allRows);
    m_bof = row < 0;
    // Set only by a move past the last row: with 5 rows, moveTo(5) stays on row 4 and sets it,
    // while moveTo(4) does not.
    m_eof = row >= fetchedCount();
    const int target = std::min(std::max(row, 0), fetchedCount() - 1);
    // When the row stays the same the flags may still have changed, so views are told, but the
    // details are not and afterScroll is not called.
    if (std::exchange(m_row, target) != target)
        arrive();
    else
        notify(&DataSet::currentChanged);
}

void DataSet::first()
{
    moveTo(-1);
}

void DataSet::last()
{
    moveTo(allRows);
}

int DataSet::find(const db::Params& values, Match match)
{
    // The fields are looked up once, before the search, so an unknown name throws before any row
    // is compared.
    std::vector<std::pair<const Field*, db::Value>> wanted;
    for (const auto& [name, value] : values)
        wanted.emplace_back(&field(name), value);
    for (const Record record : *this)
        if (std::ranges::all_of(wanted, [&](auto& one) { return matches(record[*one.first], one.second, match); }))
            return record.row();
    return -1;
}

bool DataSet::locate(const db::Params& values, Match match)
{
    requireOpen();
    // Comes before the search, because ending an insertion can take a row out and shift the
    // numbers of those after it. The edit is over even when nothing is found.
    finishEditing();
    const int row = find(values, match);
    if (row >= 0)
        moveTo(row);
    return row >= 0;
}

bool DataSet::locate(const QString& field, const db::Value& value, Match match)
{
    return locate(db::Params{{field, value}}, match);
}

Bookmark DataSet::bookmark() const
{
    return m_row < 0 ? Bookmark() : Bookmark{m_row, identityOf(m_row)};
}

int DataSet::rowOf(const Bookmark& bookmark)
{
    if (bookmark.row < 0)
        return -1;
    // The old position is tried first, which spares a search when nothing has moved. Failing that,
    // the identity is sought through all the rows, which may fetch the whole result.
    if (fetchUpTo(bookmark.row + 1) && identityOf(bookmark.row) == bookmark.identity)
        return bookmark.row;
    if (!bookmark.identity.empty())
        for (const Record record : *this)
            if (identityOf(record.row()) == bookmark.identity)
                return record.row();
    return -1;
}

bool DataSet::goTo(const Bookmark& bookmark)
{
    requireOpen();
    finishEditing();
    const int row = rowOf(bookmark);
    // Without the row, goes to the same position or to the last row, and still returns false.
    moveTo(row >= 0 ? row : std::min(bookmark.row, fetchedCount() - 1));
    return row >= 0;
}

void DataSet::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    notify(&DataSet::currentChanged);
}

void DataSet::requireOpen() const
{
    if (!isOpen())
        throw Error(tr("La lista de datos está cerrada."));
}

void DataSet::setState(State state)
{
    m_state = state;
    notify(&DataSet::currentChanged);
    stateChange();
}

DataSet::Suspension::~Suspension() noexcept(false)
{
    // Of nested suspensions only the last to end announces anything.
    if (--m_set.m_suspensions > 0)
        return;
    emit m_set.reset();
    emit m_set.currentChanged();
    // Left out while an exception thrown since the start is passing through: a second one thrown
    // from here would end the program.
    if (std::uncaught_exceptions() == m_exceptions)
        m_set.masterChange();
}

bool DataSet::beginUserEdit()
{
    // In an empty dataset edit() appends a row, so the right to insert is what counts there.
    if (!isEditing() && autoEdit && (isEmpty() ? canInsert() : canEdit()))
        edit();
    return isEditing();
}

void DataSet::append()
{
    startInsert(true);
}

void DataSet::insert()
{
    startInsert(false);
}

void DataSet::startInsert(bool atEnd)
{
    requireOpen();
    if (!canInsert())
        throw Error(tr("No se pueden añadir registros a esta lista."));
    leaveRow();
    beforeInsert();

    // Appending needs the true end and so reads all the rows; inserting takes the current row's
    // position, or 0 when there is none.
    const int position = atEnd ? recordCount() : std::max(m_row, 0);
    // The new values go into whichever block has room; only the place in m_rows decides the order.
    m_rows.insert(m_rows.begin() + position, {newRow()});
    m_rowBeforeInsert = std::exchange(m_row, position);
    m_bof = m_eof = false;
    startEditing(State::Insert);
    notify(&DataSet::rowsInserted, position, position);
    try {
        initialiseNewRow();
        newRecord();
    } catch (...) {
        // Takes the half-filled row out again and returns to the row before it.
        cancel();
        throw;
    }
    // The values a new row starts with do not count as changes, so leaving it untouched cancels
    // it.
    m_modified = false;
    setState(State::Insert);
    announceCurrentRow();
    afterInsert();
    afterScroll();
}

void DataSet::startEditing(State state)
{
    // Copies the whole row for cancel and oldValue. Blobs not yet read are copied as unread,
    // without fetching them.
    m_oldValues.assign(m_rows[m_row].values.begin(), m_rows[m_row].values.end());
    m_modified = false;
    m_state = state;
}

void DataSet::edit()
{
    requireOpen();
    if (isEditing())
        return;
    if (isEmpty())
        return append();
    if (!canEdit())
        throw Error(tr("Los registros de esta lista no se pueden modificar."));
    // The state has not changed yet, so an exception from here leaves the row as it was.
    beforeEdit();
    startEditing(State::Edit);
    setState(State::Edit);
    afterEdit();
}

void DataSet::set(const QString& name, const db::Value& value)
{
    if (!isEditing())
        throw Error(tr("El registro no está en edición."));
    const Field& target = field(name);
    if (target.isCalculated())
        throw Error(tr("El campo %1 no se puede modificar.").arg(target.heading()));
    db::Value accepted = target.accept(value);
    db::Value& held = m_rows[m_row].values[target.m_index];
    // Setting the value already held is no change and tells nobody. A blob not yet read cannot be
    // compared, so setting it always counts.
    if (!held.is<db::Value::Unread>() && held == accepted)
        return;
    held = std::move(accepted);
    m_modified = true;
    notify(&DataSet::rowChanged, m_row);
    notify(&DataSet::currentChanged);
    fieldChange(target);
}

void DataSet::set(const db::Params& values)
{
    for (const auto& [name, value] : values)
        set(name, value);
}

db::Value DataSet::oldValue(const QString& name) const
{
    const Field& source = field(name);
    if (!isEditing() || source.isCalculated())
        return (*this)[name];
    db::Value& old = m_oldValues[source.m_index];
    // The row may already hold a new value, so an old one that was never read is fetched from its
    // source.
    return old.is<db::Value::Unread>() ? readBlob(m_row, source) : old;
}

bool DataSet::isChanged(const Field& field) const
{
    if (!isEditing() || field.isCalculated())
        return false;
    const db::Value& old = m_oldValues[field.m_index];
    const db::Value& now = m_rows[m_row].values[field.m_index];
    // valueAt fills in the old value whenever it reads a blob during an edit. If the old one is
    // still unread while the row has a value, that value was set.
    return old.is<db::Value::Unread>() ? !now.is<db::Value::Unread>() : old != now;
}

void DataSet::post()
{
    // A handler that calls post during a post returns here at once.
    if (!isEditing() || m_posting)
        return;
    {
        const QScopedValueRollback posting(m_posting, true);
        collectEdits();
        beforePost();
        if (!isEditing())  // a handler cancelled
            return;
        // When this throws, the state and the values stay as they were, so the edit can be
        // corrected and posted again.
        write(m_state == State::Insert ? Operation::Insert : Operation::Update);
    }
    m_state = State::Browse;
    m_modified = false;
    {
        // In a guard, because the row is already written: views must show it even when afterWrite
        // throws.
        const auto show = qScopeGuard([this] {
            if (m_row >= 0)
                notify(&DataSet::rowChanged, m_row);
            notify(&DataSet::currentChanged);
        });
        afterWrite();
    }
    stateChange();
    announceCurrentRow();
    afterPost();
}

void DataSet::finishEditing()
{
    if (!isEditing())
        return;
    // A move now would change the current row while it is being written.
    if (m_posting)
        throw Error(tr("No se puede cambiar de registro mientras se graba."));
    collectEdits();
    // A new row in which nothing was changed is dropped, not written.
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    m_state = State::Browse;
    m_modified = false;
    if (inserting) {
        // The new row went in at or after the row that was current, so once it is erased the
        // earlier number is right again.
        const int row = std::exchange(m_row, m_rowBeforeInsert);
        std::ranges::fill(m_rows[row].values, db::Value());  // its place in the block is not used again
        m_rows.erase(m_rows.begin() + row);
        notify(&DataSet::rowRemoved, row);
    } else {
        std::ranges::copy(m_oldValues, m_rows[m_row].values.begin());
        notify(&DataSet::rowChanged, m_row);
    }
    setState(State::Browse);
    announceCurrentRow();
    afterCancel();
    if (inserting)
        afterScroll();
}

void DataSet::remove()
{
    requireOpen();
    // A row still being inserted has not been written, so dropping it is enough.
    if (m_state == State::Insert)
        return cancel();
    if (isEmpty())
        throw Error(tr("No hay ningún registro que borrar."));
    if (!canDelete())
        throw Error(tr("Los registros de esta lista no se pueden borrar."));
    cancel();
    beforeDelete();
    // Makes sure that the row after this one, if there is one, is in memory to take its place.
    fetchUpTo(m_row + 2);
    // Comes before the row is taken out, so that a failed deletion leaves it in the list.
    write(Operation::Delete);

    const int row = m_row;
    std::ranges::fill(m_rows[row].values, db::Value());
    m_rows.erase(m_rows.begin() + row);
    // The next row moves up into this position. After the last of 5 rows, row 4, the current row
    // becomes 3; after the only row it becomes -1.
    m_row = std::min(row, fetchedCount() - 1);
    notify(&DataSet::rowRemoved, row);
    announceCurrentRow();
    afterDelete();
    afterScroll();
}

}  // namespace data
