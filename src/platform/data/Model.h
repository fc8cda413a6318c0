#pragma once

#include "platform/data/DataSet.h"

#include <QAbstractTableModel>

namespace data {

/// A dataset as a read-only Qt table with a column for each field, which fetches rows as the view asks for them.
/// A subclass that wants other columns keeps the rows' bookkeeping.
class Model : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit Model(DataSet* set = nullptr, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_set; }
    void setDataSet(DataSet* set);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rowCount; }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    /// Views cannot take exceptions, so a failure to fetch is told here.
    void failed(std::exception_ptr error);

protected:
    /// Called while the model is being reset: the dataset's fields may have changed.
    virtual void rebuildColumns() {}
    void resetModel();

private:
    QPointer<DataSet> m_set;
    int m_rowCount = 0;
};

}  // namespace data
