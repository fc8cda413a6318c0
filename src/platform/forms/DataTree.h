#pragma once

#include "platform/data/DataSet.h"

#include <QTreeWidget>

namespace forms {

/// A dataset's rows as a tree, by a key field and a parent field. Its current item is the dataset's current row.
/// A row whose parent is missing is shown at the top level.
class DataTree : public QTreeWidget {
    Q_OBJECT

public:
    DataTree(const QString& name, data::DataSet& set, QString keyField, QString parentField, QString textField);

    /// Gives an item its icon, check mark or further columns whenever its row is shown.
    std::function<void(QTreeWidgetItem& item, const data::Record& row)> decorate;

    QTreeWidgetItem* itemOf(const db::Value& key) const { return m_byKey.value(key.toString()); }
    data::Record recordOf(const QTreeWidgetItem* item) const;
    /// Makes the items again, keeping the open branches open.
    void rebuild();

private:
    void fill(QTreeWidgetItem& item, const data::Record& row);
    void updateRow(int row);
    void followDataSet();

    QPointer<data::DataSet> m_set;
    QString m_keyField, m_parentField, m_textField;
    QList<QTreeWidgetItem*> m_byRow;
    QHash<QString, QTreeWidgetItem*> m_byKey;
    bool m_following = false;
};

}  // namespace forms
