/*
 * Joins a Qt table view to a data set: the view scrolls and lays out, while the cursor, the
 * selection and the editor are handled here. The current row is the data set's own and the current
 * column is m_column. Selected rows are kept by position, so they are forgotten when positions
 * shift or the model is reset. One editor serves all cells, and it is finished or closed before
 * the current column or the column list changes.
 */
#include "controls/grid/DadesGrid.h"

#include "controls/grid/CellEditor.h"
#include "controls/grid/GridHeaders.h"
#include "controls/grid/GridLayouts.h"
#include "controls/grid/GridMenu.h"
#include "controls/grid/GridModel.h"
#include "controls/grid/GridPainting.h"
#include "controls/grid/GridSorting.h"
#include "platform/data/Query.h"
#include "platform/forms/Guard.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

using namespace controls;

TDadesGrid::TDadesGrid(const QString& name, data::DataSet* set, GridColumns columns, GridOptions options,
                       QWidget* parent)
    : QTableView(parent), m_options(std::move(options)), m_model(new GridModel(m_options, this)),
      m_menuButton(makeGridCorner(*this))
{
    // Made this early because setColumns() and setDataSet() use it without a check.
    m_editor = new CellEditor(*this);
    setObjectName(name);
    setHorizontalHeader(new GridTitles(*this));
    setVerticalHeader(new GridIndicator(*this));
    setItemDelegate(new GridDelegate(*this));
    setModel(m_model);

    // The view only scrolls and lays out: the cursor, the selection and the editors are ours.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);

    // Connected before the columns and the data set arrive, so that any reset they cause already
    // reaches afterReset().
    connectParts();
    setColumns(std::move(columns));
    setDataSet(set);
    if (!m_options.layoutName.isEmpty())
        CarregaDisseny(*this);
}

TDadesGrid::~TDadesGrid()
{
    forms::markDestroyed(this);
    // Cut off before the model loses its data set, so that no reset runs afterReset() on a grid
    // being destroyed. The editor is deleted here too, while the members it reaches through its
    // reference to the grid still exist.
    m_model->disconnect(this);
    m_model->setDataSet(nullptr);
    delete std::exchange(m_editor, nullptr);
}

void TDadesGrid::connectParts()
{
    connect(m_model, &GridModel::modelReset, this, &TDadesGrid::afterReset);
    connect(m_model, &GridModel::headerDataChanged, this, &TDadesGrid::relayout);
    connect(m_model, &GridModel::failed, this, &forms::reportError);
    connect(m_model, &GridModel::rowsRemoved, this, [this] { m_selected.clear(); });
    // Rows added after the last selected one shift nothing: with rows 2 and 5 selected, an
    // insertion at 6 keeps them and one at 4 clears them.
    connect(m_model, &GridModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        if (m_selected.lower_bound(first) != m_selected.end())
            m_selected.clear();
    });
    forms::on(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { focusMoved(from, to); });
    forms::on(m_menuButton, &QAbstractButton::clicked, this, [this] {
        if (isActive())
            makeOptionsMenu(*this)->popup(m_menuButton->mapToGlobal(m_menuButton->rect().bottomLeft()));
    });

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Hiding a section is also reported as a resize, to width 0, which must not replace the
        // column's WidthVisible.
        if (m_sizing || width == 0)
            return;
        m_model->columns()[column].WidthVisible = width;
        sizeColumns();
    });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // The header's own move is undone, with its signals blocked so this handler is not called
        // again, and the column list is reordered instead. Header positions and column indexes
        // thus stay equal. Dragging A from 0 to 2 in A B C D gives B C A D.
        const QSignalBlocker undoing(horizontalHeader());
        horizontalHeader()->moveSection(to, from);
        GridColumns moved = columns();
        moved.erase(moved.begin() + from);
        moved.insert(moved.begin() + to, columns()[from]);
        m_column = m_column == from ? to : m_column;
        QTimer::singleShot(0, this, [this, moved] { setColumns(moved); });  // once the header has finished the drag
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int height) {
        if (!m_sizing)
            setOption(&GridOptions::DefaultRowHeight, height);
    });
    forms::on(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int row) {
        if (m_options.ScrollHints && isActive())
            QToolTip::showText(QCursor::pos(), tr(" %1 of %2 ").arg(row + 1).arg(dataSet()->recordCount()), this);
    });
}

data::DataSet* TDadesGrid::dataSet() const
{
    return m_model->dataSet();
}

void TDadesGrid::setDataSet(data::DataSet* set)
{
    // Detached first, or the former set would go on moving this grid's cursor and calling commit()
    // on its editor.
    if (dataSet()) {
        disconnect(dataSet(), &data::DataSet::currentChanged, this, &TDadesGrid::followCursor);
        dataSet()->collectEdits.remove(m_editor);
    }
    m_model->setDataSet(set);
    if (set) {
        connect(set, &data::DataSet::currentChanged, this, &TDadesGrid::followCursor);
        // Lets the data set gather what is still being typed in an open editor; commit() leaves
        // that editor open.
        set->collectEdits.add(m_editor, [this] { m_editor->commit(); });
    }
    emit dataSetChanged();
}

const GridColumns& TDadesGrid::columns() const
{
    return m_model->columns();
}

void TDadesGrid::setColumns(GridColumns columns)
{
    // Closed, not finished: text not yet committed is dropped.
    m_editor->close();
    for (const GridColumn& column : columns) {
        if (column.control) {
            // place() positions an editor in viewport coordinates, so the control has to be a
            // child of the viewport.
            column.control->setParent(viewport());
            column.control->hide();
        }
    }
    m_model->setColumns(std::move(columns));
}

int TDadesGrid::columnOf(const QString& field) const
{
    // Only the name asked for is turned to upper case, so a FieldName has to be held in upper case
    // to be found.
    const auto found = std::ranges::find(columns(), field.toUpper(), &GridColumn::FieldName);
    return found == columns().end() ? -1 : int(found - columns().begin());
}

void TDadesGrid::changeColumn(const QString& field, const std::function<void(GridColumn&)>& change)
{
    if (const int column = columnOf(field); column >= 0) {
        change(m_model->columns()[column]);
        relayout();
    }
}

void TDadesGrid::setColumnVisible(const QString& field, bool visible)
{
    changeColumn(field, [&](GridColumn& column) { column.visible = visible; });
}

void TDadesGrid::setOptions(const GridOptions& options)
{
    m_options = options;
    if (!m_options.editable)
        m_editor->close();
    if (!m_options.multiSelect)
        m_selected.clear();
    relayout();
}

QString TDadesGrid::currentField() const
{
    // m_column can lie past the end after a shorter list of columns has been set.
    return m_column < int(columns().size()) ? columns()[m_column].FieldName : QString();
}

void TDadesGrid::setCurrentColumn(int column)
{
    if (column == m_column || column < 0 || column >= int(columns().size()))
        return;
    // Runs while m_column still names the edited cell; if the value is refused, it throws and the
    // cursor stays where it was.
    m_editor->finish();
    m_column = column;
    revealCurrentCell();
    viewport()->update();
    OnColEnter();
}

QList<int> TDadesGrid::selectedRows() const
{
    if (!m_selected.empty())
        return {m_selected.begin(), m_selected.end()};
    // With nothing selected the current row stands in, so the list is empty only without an
    // active, filled data set.
    return isActive() && !dataSet()->isEmpty() ? QList{dataSet()->row()} : QList<int>();
}

void TDadesGrid::setSelectedRows(const QList<int>& rows)
{
    m_selected = {rows.begin(), rows.end()};
    viewport()->update();
}

void TDadesGrid::selectAll()
{
    // Stays switched on afterwards, even if there were no rows to select.
    m_options.multiSelect = true;
    if (isActive() && !dataSet()->isEmpty())
        selectRange(0, dataSet()->recordCount() - 1);
}

QString TDadesGrid::cellText(int row, const QString& field) const
{
    const int column = columnOf(field);
    return column >= 0 && isActive() ? m_model->text(dataSet()->at(row), column) : QString();
}

QRect TDadesGrid::cellRect(int row, const QString& field) const
{
    return visualRect(m_model->index(row, columnOf(field)));
}

QRect TDadesGrid::titleRect(const QString& field) const
{
    const int column = columnOf(field);
    if (column < 0 || isColumnHidden(column))
        return {};
    // Counted from the corner of the grid itself, whereas cellRect() counts from that of the
    // viewport.
    const QRect titles = horizontalHeader()->geometry();
    return {titles.left() + columnLeft(column), titles.top(), columnWidth(column), titles.height()};
}

void TDadesGrid::TitleClick(int column, bool adding)
{
    OnTitleClick(column);
    adding = adding && m_options.OrdenMultiple;
    if (!isActive() || column >= int(columns().size()) || !(adding || columns()[column].Ordenar))
        return;
    // Sorting works on a copy, and the model's columns take over the marks only afterwards, so a
    // sort that throws leaves the titles as they were.
    GridColumns sorted = columns();
    advanceSort(sorted, column, adding);
    // Emptied beforehand, so that a reset caused by the sort itself does not make afterReset()
    // clear the marks.
    m_sortedSelect.clear();
    sortDataSet(*dataSet(), sorted);

    for (size_t i = 0; i < std::min(sorted.size(), columns().size()); ++i) {
        m_model->columns()[i].EstadoOrden = sorted[i].EstadoOrden;
        m_model->columns()[i].PosicionOrden = sorted[i].PosicionOrden;
    }
    if (const auto* query = qobject_cast<data::Query*>(dataSet()))
        m_sortedSelect = query->select();
    relayout();
}

void TDadesGrid::afterReset()
{
    m_selected.clear();
    const auto* query = qobject_cast<data::Query*>(dataSet());
    // A statement other than the one left by the last sort means the query was changed since, and
    // the marks in the titles no longer describe its order.
    if (query && !m_sortedSelect.isEmpty() && query->select() != m_sortedSelect) {
        m_sortedSelect.clear();
        clearSort(m_model->columns());
    }
    relayout();
    // No row has this number, so the current row cannot pass for the one followed before the
    // reset.
    m_followedRow = -1;
    followCursor();
}
