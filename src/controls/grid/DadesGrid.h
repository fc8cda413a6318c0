#pragma once

#include "controls/grid/GridColumn.h"
#include "controls/grid/GridOptions.h"
#include "platform/data/DataSet.h"

#include <QTableView>

#include <set>

namespace controls {
class CellEditor;
class GridModel;
}  // namespace controls

/// The list of every window: a dataset's rows, fetched as they come into view. The dataset's cursor is the current row.
///
///     auto* list = new TDadesGrid("DadesGrid1", &m_prices, {
///         {"TRACODI", tr("Código"), 8},
///         GridColumn("TRANOM", tr("Tratamiento"), 20).stretch().sortable(),
///     }, {.editable = true});
///     list->OnDblClick.add(this, [this] { editPrice(); });
///
/// Columns are numbered as they are shown, hidden ones included. The staff may reorder them, so prefer field names.
class TDadesGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    /// Without columns, it shows the dataset's visible fields.
    explicit TDadesGrid(const QString& name, data::DataSet* set = nullptr, GridColumns columns = {},
                        GridOptions options = {}, QWidget* parent = nullptr);
    ~TDadesGrid() override;

    data::DataSet* dataSet() const;
    void setDataSet(data::DataSet* set);

    const GridColumns& columns() const;
    void setColumns(GridColumns columns);
    /// -1 when no column shows the field.
    int columnOf(const QString& field) const;
    /// Changes the column that shows the field, if there is one.
    void changeColumn(const QString& field, const std::function<void(GridColumn&)>& change);
    void setColumnVisible(const QString& field, bool visible);

    const GridOptions& options() const { return m_options; }
    void setOptions(const GridOptions& options);
    /// setOption(&GridOptions::HighlightColor, Qt::darkGreen)
    template <typename T>
    void setOption(T GridOptions::*option, const std::type_identity_t<T>& value)
    {
        GridOptions changed = m_options;
        changed.*option = value;
        setOptions(changed);
    }
    bool isReadOnly() const { return !m_options.editable; }
    void setReadOnly(bool readOnly) { setOption(&GridOptions::editable, !readOnly); }

    int currentColumn() const { return m_column; }
    QString currentField() const;
    void setCurrentColumn(int column);

    /// The rows that the user selected, in order; the current one when there is no such selection.
    QList<int> selectedRows() const;
    bool isRowSelected(int row) const { return m_selected.contains(row); }
    void setSelectedRows(const QList<int>& rows);
    void selectAll() override;

    /// What a cell shows as text; a check box gives its value.
    QString cellText(int row, const QString& field) const;
    /// In the viewport's coordinates.
    QRect cellRect(int row, const QString& field) const;
    /// In the grid's own coordinates, for putting a widget over a title; see columnsLaidOut().
    QRect titleRect(const QString& field) const;

    /// As a click on the column's title, with or without Ctrl.
    void TitleClick(int column, bool adding = false);

    /// Colours and fonts by row and column. The colours give way to the highlight. Call update() on the viewport when
    /// something other than the data changes them.
    std::function<void(const data::Record&, const GridColumn&, CellStyle&)> OnApplyCellAttribute;
    /// Paints a cell over its background, with the pen and font ready. False lets the grid draw the value too.
    std::function<bool(QPainter&, const QRect&, const data::Record&, const GridColumn&)> OnDrawColumnCell;

    /// A row was double-clicked or, in a read-only grid, Enter was pressed on it.
    Event<> OnDblClick;
    /// A cell of that field was clicked or, for a read-only check box or image, Space was pressed. The cursor is on it.
    Event<const QString&> OnCellClick;
    /// With the column's number, before any sorting.
    Event<int> OnTitleClick;
    /// After the cursor has moved to the row. A menu from forms::setContextMenu() shows only while this has no handler.
    Event<> OnRightClick;
    Event<> OnColEnter;
    Event<> OnCustomize;

    // For the grid's own parts.
    controls::GridModel& gridModel() const { return *m_model; }
    /// Where the column starts in the viewport, locked columns considered.
    int columnLeft(int column) const;
    /// The leading columns that stay in place, and how wide they are together.
    int lockedColumns() const;
    int lockedWidth() const;
    bool marksCells() const { return m_options.editable || m_options.cellSelect; }
    bool holdsFocus() const;

    QModelIndex indexAt(const QPoint& position) const override;
    QRect visualRect(const QModelIndex& index) const override;
    QSize sizeHint() const override;

signals:
    /// Columns were sized, moved, shown, hidden or scrolled.
    void columnsLaidOut();
    void dataSetChanged();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void connectParts();
    void afterReset();
    void relayout();
    void sizeRows();
    void sizeColumns();
    void followCursor();
    void revealCurrentCell();
    void focusMoved(QWidget* from, QWidget* to);
    bool showCellHint(const QPoint& position);

    bool isActive() const { return dataSet() && dataSet()->isOpen(); }
    bool navigate(const QKeyEvent& key);
    bool command(const QKeyEvent& key);
    void moveRows(int rows, bool selecting);
    int neighbourColumn(int from, int step) const;
    bool tabToCell(bool forward);
    void selectByClick(int row, Qt::KeyboardModifiers modifiers);
    void selectRange(int from, int to);
    void clickCell(const QPoint& position);

    GridOptions m_options;
    controls::GridModel* m_model;
    controls::CellEditor* m_editor = nullptr;
    QAbstractButton* m_menuButton;
    int m_column = 0;
    int m_followedRow = -1;
    std::set<int> m_selected;
    int m_selectionAnchor = -1;
    QPoint m_pressedCell{-1, -1};
    bool m_pressedCurrentCell = false;
    int m_wheelDelta = 0;
    bool m_sizing = false;
    /// The select as the last title click left it: the sort marks go when the window writes another.
    QString m_sortedSelect;
};
