// TDadesGrid: sizing, scrolling and following the cursor.

#include "controls/grid/CellEditor.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"
#include "controls/grid/GridPainting.h"
#include "controls/grid/GridSizing.h"
#include "platform/forms/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

using namespace controls;

void TDadesGrid::relayout()
{
    const bool hasMenu = m_options.TitleCheck || !m_options.layoutName.isEmpty();
    horizontalHeader()->setVisible(m_options.titles);
    horizontalHeader()->setSectionsMovable(hasMenu);
    verticalHeader()->setVisible(hasMenu || m_options.RowSizingAllowed);
    m_menuButton->setEnabled(hasMenu);
    // An m_column past the end is caught before it is used as an index.
    if (m_column >= int(columns().size()) || !columns()[m_column].visible)
        m_column = std::max(0, neighbourColumn(-1, 1));
    sizeRows();
    sizeColumns();
    updateGeometries();
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TDadesGrid::sizeRows()
{
    const QScopedValueRollback sizing(m_sizing, true);
    verticalHeader()->setSectionResizeMode(m_options.RowSizingAllowed ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (const int height = controls::rowHeight(*this); height != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(height);
}

// Does nothing while m_sizing is set, since a change of size can come back here through
// resizeEvent(), or while the header's sections do not match columns() in number.
void TDadesGrid::sizeColumns()
{
    if (m_sizing || horizontalHeader()->count() != int(columns().size()))
        return;
    {
        // The flag is released at the end of this block, so a slot of columnsLaidOut can ask for
        // another layout. If fittedWidths() throws, widths stays empty and no column is touched.
        const QScopedValueRollback sizing(m_sizing, true);
        QList<int> widths;
        forms::guarded([&] { widths = fittedWidths(*this, viewport()->width()); });
        for (int column = 0; column < widths.size(); ++column) {
            setColumnHidden(column, !columns()[column].visible);
            setColumnWidth(column, widths[column]);
        }
    }
    m_editor->place();
    emit columnsLaidOut();
}

void TDadesGrid::followCursor()
{
    const int row = isActive() ? dataSet()->row() : -1;
    // The new row is stored before revealCurrentCell() reads it. Only a change of row scrolls, so
    // a refresh on the same row leaves the user's scroll position alone.
    const bool moved = std::exchange(m_followedRow, row) != row;
    m_editor->followDataSet();
    if (moved)
        revealCurrentCell();
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TDadesGrid::revealCurrentCell()
{
    const QModelIndex cell = m_model->index(m_followedRow, m_column);
    // A grid not yet visible is left alone; event() calls again on Show.
    if (!cell.isValid() || !isVisible())
        return;
    // Pending layout must run first, or the scroll bars would still have the range of the old
    // rows.
    executeDelayedItemsLayout();
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);

    const int top = verticalScrollBar()->value();
    const int rowsInView = std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
    // Scrolls as little as possible. With 10 rows in view, top 0 and row 25, the clamp to 16..25
    // gives 16, and the row comes in last. Counting at least one row in view keeps the lower bound
    // from passing the upper.
    verticalScrollBar()->setValue(std::clamp(top, cell.row() - rowsInView + 1, cell.row()));
    if (marksCells() && m_column >= lockedColumns()) {
        const int left = horizontalHeader()->sectionPosition(m_column);
        const int leastOffset = left + columnWidth(m_column) - viewport()->width();
        // leastOffset brings the right edge into view; the outer min then keeps the left edge
        // clear of the locked columns, even if the right one is cut. With left 500, width 100,
        // viewport 400 and locked width 80, offset 0 becomes 200 and offset 450 becomes 420.
        horizontalScrollBar()->setValue(std::min(std::max(horizontalOffset(), leastOffset), left - lockedWidth()));
    }
}

bool TDadesGrid::holdsFocus() const
{
    return hasFocus() || isAncestorOf(QApplication::focusWidget());
}

void TDadesGrid::focusMoved(QWidget* from, QWidget* to)
{
    const auto isOurs = [this](const QWidget* widget) { return widget == this || isAncestorOf(widget); };
    if (!isOurs(from) && !isOurs(to))
        return;
    viewport()->update();
    // A message box or another program takes the focus only for a while.
    if (!to || !isOurs(from) || to->window() != window() || (isOurs(to) && to != this))
        return;
    // Reached when the focus goes to another widget of this window, or returns from a child to the
    // grid itself. The cell editor closes in both cases, the dataset's edit is finished only in
    // the first.
    m_editor->finish();
    if (to != this && m_options.editable && m_options.postOnExit && isActive())
        dataSet()->finishEditing();
}

int TDadesGrid::lockedColumns() const
{
    // At least two columns must stay free to scroll, or nothing is locked: of 5 columns, 3 can be
    // locked but 4 gives 0. The cast keeps the sum negative for an empty list.
    return m_options.LockedCols < int(columns().size()) - 1 ? m_options.LockedCols : 0;
}

int TDadesGrid::lockedWidth() const
{
    int width = 0;
    for (int column = 0; column < lockedColumns(); ++column)
        width += columnWidth(column);
    return width;
}

int TDadesGrid::columnLeft(int column) const
{
    return horizontalHeader()->sectionPosition(column) - (column < lockedColumns() ? 0 : horizontalOffset());
}

QModelIndex TDadesGrid::indexAt(const QPoint& position) const
{
    // The base class adds the scroll offset to x, but locked columns do not scroll, so it is taken
    // off first: with offset 150, x 20 goes in as -130 and is looked up at 20.
    return QTableView::indexAt(position - QPoint(position.x() < lockedWidth() ? horizontalOffset() : 0, 0));
}

QRect TDadesGrid::visualRect(const QModelIndex& index) const
{
    return QTableView::visualRect(index).translated(index.column() < lockedColumns() ? horizontalOffset() : 0, 0);
}

QSize TDadesGrid::sizeHint() const
{
    int width = verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int column = 0; column < int(columns().size()); ++column)
        width += columns()[column].visible ? naturalWidth(*this, column) : 0;
    return {std::clamp(width, 120, 900), titleHeight(*this) + 160};
}

bool TDadesGrid::event(QEvent* event)
{
    // Escape undoes the edit before a dialog or a shortcut can take it.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        m_options.editable && isActive() && dataSet()->isEditing()) {
        event->accept();
        return true;
    }
    const bool handled = QTableView::event(event);
    // A font change can arrive before the editor and the model are set, and relayout() needs them.
    if (event->type() == QEvent::FontChange && m_editor && model())
        relayout();
    else if (event->type() == QEvent::Show)
        revealCurrentCell();
    return handled;
}

bool TDadesGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && showCellHint(static_cast<QHelpEvent*>(event)->pos()))
        return true;
    if (event->type() == QEvent::ToolTip)
        return false;  // on to the grid's own hint
    if (event->type() == QEvent::ContextMenu && !OnRightClick.isEmpty())
        return true;
    return QTableView::viewportEvent(event);
}

bool TDadesGrid::showCellHint(const QPoint& position)
{
    const QModelIndex cell = indexAt(position);
    if (!m_options.CellHints || !cell.isValid() || m_editor->isOpen())
        return false;
    const QString text = cell.data().toString();
    if (fontMetrics().horizontalAdvance(text) <= columnWidth(cell.column()) - 2 * cellPadding - 1)
        return false;
    // Converting from plain text keeps markup in the data from being rendered. The rectangle makes
    // the hint go away when the mouse leaves the cell.
    QToolTip::showText(viewport()->mapToGlobal(position),
                       Qt::convertFromPlainText(text.left(2000), Qt::WhiteSpaceNormal), viewport(), visualRect(cell));
    return true;
}

void TDadesGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (horizontalOffset() == 0 || lockedColumns() == 0)
        return;
    QPainter painter(viewport());
    // The base class has painted the locked columns scrolled away with the others, so they are
    // painted again on top, at their fixed place. In an empty grid rowAt(0) is -1, hence the max.
    for (int row = std::max(0, rowAt(0)); row < m_model->rowCount() && rowViewportPosition(row) < height(); ++row)
        for (int column = 0; column < lockedColumns(); ++column)
            if (!isColumnHidden(column))
                paintCell(*this, painter, visualRect(m_model->index(row, column)), row, column);
}

void TDadesGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        sizeColumns();
        updateGeometries();
    }
}

void TDadesGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (m_editor)
        m_editor->place();
    if (dx == 0)
        return;
    // The base class shifts the viewport's pixels, locked columns included, so a sideways scroll
    // needs a full repaint.
    viewport()->update();
    horizontalHeader()->viewport()->update();
    emit columnsLaidOut();
}

void TDadesGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The base call comes first because it places the viewport. This QRect constructor takes an
    // inclusive corner, hence the minus one: with the viewport at 31,25 the button ends at 30,24.
    m_menuButton->setGeometry(QRect(contentsRect().topLeft(), viewport()->geometry().topLeft() - QPoint(1, 1)));
    m_menuButton->setHidden(verticalHeader()->isHidden() || horizontalHeader()->isHidden());
    m_menuButton->raise();
}
