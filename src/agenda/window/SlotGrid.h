#pragma once

#include "agenda/window/DayRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QTableView>

#include <functional>

class QMimeData;

/// The grids of the day and week pages: one view each, painted from the rows that the procedures give.
namespace agenda {

/// The rows of one grid. A day grid has every column; a week grid only the face, the icon, the hour and the name.
class SlotModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Icon, Face, Hour, Patient, Treatment, Confirmation, Note, Kind };

    explicit SlotModel(bool isDay, QObject* parent = nullptr);

    void setRows(std::vector<SlotRow> rows);
    const std::vector<SlotRow>& rows() const { return m_rows; }
    /// Null outside the rows.
    const SlotRow* row(int index) const;
    /// The faces of the professionals, by key.
    void setFaces(QHash<int, QIcon> faces) { m_faces = std::move(faces); }
    /// The appointment being moved, which is drawn green and bold.
    void setMoving(int cita);
    int moving() const { return m_moving; }
    Column columnKind(int column) const { return m_columns.at(column); }
    int columnOf(Column kind) const { return int(m_columns.indexOf(kind)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QIcon iconOf(const SlotRow& row, Column column) const;

    QList<Column> m_columns;
    std::vector<SlotRow> m_rows;
    QHash<int, QIcon> m_faces;
    int m_moving = 0;
};

/// A grid of slot rows. The rows keep their own background; the chosen one is written in blue, and in bold in a day
/// grid.
class SlotGrid : public QTableView {
    Q_OBJECT

public:
    SlotGrid(const QString& name, bool isDay, QWidget* parent = nullptr);

    SlotModel& slotModel() const { return *m_model; }
    /// Null when the grid has no rows.
    const SlotRow* current() const;
    /// -1 when none.
    int currentRow() const;
    /// Shows new rows and keeps the cursor on the row of that number or the next one; 0 goes to the first row.
    void showRows(std::vector<SlotRow> rows, int keepRow = 0);
    /// The professionals' faces tell the rows apart only when there are several.
    void showFaces(bool show);
    /// Puts the cursor on the first row of the appointment; false when it is not there.
    bool locate(int cita);

    /// The row that the cursor went to; also when the rows are replaced.
    std::function<void()> onScroll;
    /// A click released on a cell of a row, with the column's kind.
    std::function<void(SlotModel::Column)> onCellClick;
    std::function<void()> onDoubleClick;
    std::function<void()> onEnter;
    /// Whether dragged data may be dropped on a row; a grid without it takes no drops.
    std::function<bool(const QMimeData&)> acceptsDrop;
    /// Data dropped on a row.
    std::function<void(const QMimeData&, const SlotRow&)> onDrop;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The row under a drop, when the data may go there; null otherwise.
    const SlotRow* dropRow(const QDropEvent& event) const;

    void fitColumns();

    SlotModel* m_model;
    bool m_isDay;
};

}  // namespace agenda
