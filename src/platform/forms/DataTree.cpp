#include "platform/forms/DataTree.h"

#include "platform/forms/Guard.h"

namespace forms {

namespace {

enum Role { RowRole = Qt::UserRole + 100, KeyRole, ParentRole };

bool isWithin(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    while (item && item != ancestor)
        item = item->parent();
    return item != nullptr;
}

}  // namespace

DataTree::DataTree(const QString& name, data::DataSet& set, QString keyField, QString parentField, QString textField)
    : m_set(&set), m_keyField(std::move(keyField)), m_parentField(std::move(parentField)),
      m_textField(std::move(textField))
{
    setObjectName(name);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    on(&set, &data::DataSet::reset, this, [this] { rebuild(); });
    on(&set, &data::DataSet::rowsInserted, this, [this] { rebuild(); });
    on(&set, &data::DataSet::rowRemoved, this, [this] { rebuild(); });
    on(&set, &data::DataSet::rowChanged, this, [this](int row) { updateRow(row); });
    on(&set, &data::DataSet::currentChanged, this, [this] { followDataSet(); });
    on(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_following || !currentItem() || !m_set)
            return;
        if (!guarded([this] { m_set->moveTo(recordOf(currentItem()).row()); }))
            QMetaObject::invokeMethod(this, &DataTree::followDataSet, Qt::QueuedConnection);
    });
    rebuild();
}

data::Record DataTree::recordOf(const QTreeWidgetItem* item) const
{
    return m_set->at(item ? item->data(0, RowRole).toInt() : -1);
}

void DataTree::fill(QTreeWidgetItem& item, const data::Record& row)
{
    item.setText(0, row.text(m_textField));
    item.setData(0, RowRole, row.row());
    item.setData(0, KeyRole, row[m_keyField].toString());
    item.setData(0, ParentRole, row[m_parentField].toString());
    if (decorate)
        decorate(item, row);
}

void DataTree::rebuild()
{
    if (m_following)
        return;
    {
        const QScopedValueRollback following(m_following, true);
        const int rows = m_set->recordCount();
        QSet<QString> expanded;
        for (auto item = m_byKey.cbegin(); item != m_byKey.cend(); ++item)
            if (item.value()->isExpanded())
                expanded << item.key();
        m_byRow.clear();
        m_byKey.clear();
        clear();

        for (int row = 0; row < rows; ++row) {
            auto* item = m_byRow.emplace_back(new QTreeWidgetItem);
            fill(*item, m_set->at(row));
            m_byKey.insert(item->data(0, KeyRole).toString(), item);
        }
        QList<QTreeWidgetItem*> roots;
        for (QTreeWidgetItem* item : m_byRow) {
            const QString parentKey = item->data(0, ParentRole).toString();
            QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : m_byKey.value(parentKey);
            if (parent && !isWithin(parent, item))
                parent->addChild(item);
            else
                roots << item;
        }
        addTopLevelItems(roots);
        for (const QString& key : expanded)
            if (QTreeWidgetItem* item = m_byKey.value(key))
                item->setExpanded(true);
    }
    followDataSet();
}

void DataTree::updateRow(int row)
{
    QTreeWidgetItem* item = m_byRow.value(row);
    const data::Record record = m_set->at(row);
    if (!item || item->data(0, KeyRole) != record[m_keyField].toString() ||
        item->data(0, ParentRole) != record[m_parentField].toString())
        return rebuild();
    const QSignalBlocker notTheUsersDoing(this);
    fill(*item, record);
}

void DataTree::followDataSet()
{
    const QScopedValueRollback following(m_following, true);
    if (m_set && currentItem() != m_byRow.value(m_set->row()))
        setCurrentItem(m_byRow.value(m_set->row()));
}

}  // namespace forms
