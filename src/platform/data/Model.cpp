/*
 * Shows a dataset's fetched rows and its fields to Qt's views as a table. Values are read from the
 * dataset on demand, but the row count is kept here: the dataset signals after it has changed, and
 * the count must stay at the old number until the matching begin call. When a view asks for more,
 * fetchMore() makes the dataset fetch, and the new rows arrive through rowsInserted.
 */
#include "platform/data/Model.h"

#include "platform/base/Error.h"

namespace data {

Model::Model(DataSet* set, QObject* parent) : QAbstractTableModel(parent)
{
    setDataSet(set);
}

void Model::setDataSet(DataSet* set)
{
    if (m_set)
        m_set->disconnect(this);
    m_set = set;
    resetModel();
    if (!set)
        return;
    connect(set, &DataSet::reset, this, &Model::resetModel);
    connect(set, &DataSet::destroyed, this, &Model::resetModel);
    connect(set, &DataSet::rowsInserted, this, [this](int first, int last) {
        beginInsertRows({}, first, last);
        // Qt expects the old count before this and the new one after: rows 256 to 511 add 256.
        m_rowCount += last - first + 1;
        endInsertRows();
    });
    connect(set, &DataSet::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --m_rowCount;
        endRemoveRows();
    });
    connect(set, &DataSet::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

void Model::resetModel()
{
    beginResetModel();
    m_rowCount = m_set ? m_set->fetchedCount() : 0;
    rebuildColumns();
    endResetModel();
}

int Model::columnCount(const QModelIndex& parent) const
{
    return m_set && !parent.isValid() ? int(m_set->fields().size()) : 0;
}

QVariant Model::data(const QModelIndex& index, int role) const
{
    // The qualified call ignores a subclass's override, so the column stays within fields(); it
    // also gives 0 without a dataset, before m_set is used.
    if (!index.isValid() || index.column() >= Model::columnCount())
        return {};
    const Field& field = *m_set->fields()[index.column()];
    if (role == Qt::DisplayRole && !field.isBlob())
        return field.display(m_set->at(index.row())[field]);
    if (role == Qt::TextAlignmentRole)
        return (field.effectiveAlignment() | Qt::AlignVCenter).toInt();
    return {};
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < Model::columnCount())
        return m_set->fields()[section]->heading();
    return {};
}

bool Model::canFetchMore(const QModelIndex& parent) const
{
    // A suspended dataset sends no rowsInserted, so rows fetched then would be missing from
    // m_rowCount.
    return m_set && !parent.isValid() && !m_set->isAllFetched() && !m_set->isSuspended();
}

void Model::fetchMore(const QModelIndex& parent)
{
    constexpr int rowsAtOnce = 256;
    // Views call this from inside Qt, which exceptions must not cross, so an Error goes out
    // through failed() instead.
    try {
        if (canFetchMore(parent))
            m_set->fetchUpTo(m_set->fetchedCount() + rowsAtOnce);
    } catch (const Error&) {
        emit failed(std::current_exception());
    }
}

}  // namespace data
