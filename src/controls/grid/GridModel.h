#pragma once

#include "controls/grid/GridColumn.h"
#include "controls/grid/GridOptions.h"
#include "platform/data/Model.h"

namespace controls {

/// How a column's cells are drawn and edited.
enum class CellKind { Text, Check, Image, Picture, Memo, Date };

/// A grid's columns over its dataset.
class GridModel : public data::Model {
    Q_OBJECT

public:
    GridModel(const GridOptions& options, QObject* parent) : Model(nullptr, parent), m_options(options) {}

    GridColumns& columns() { return m_columns; }
    const GridColumns& columns() const { return m_columns; }
    void setColumns(GridColumns columns);

    /// Null while the dataset is closed, or when it lacks the field.
    const data::Field* field(int column) const { return m_fields[column]; }
    CellKind kind(int column) const;
    QString title(int column) const;
    Qt::Alignment alignment(int column) const;
    QString text(const data::Record& row, int column) const;
    /// Partly checked when the value is neither of the column's two.
    Qt::CheckState checkState(const data::Record& row, int column) const;
    /// Nothing when the value selects no image.
    std::optional<QIcon> image(const data::Record& row, int column) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

private:
    void rebuildColumns() override;

    const GridOptions& m_options;
    GridColumns m_columns;
    std::vector<const data::Field*> m_fields;
    bool m_declared = false;
};

}  // namespace controls
