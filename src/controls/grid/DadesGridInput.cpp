// TDadesGrid: the keyboard and the mouse.

#include "controls/grid/CellEditor.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridModel.h"
#include "controls/grid/GridSizing.h"
#include "core/messages/Missatges.h"
#include "platform/forms/Guard.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

using namespace controls;

namespace {

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool isTyping(const QKeyEvent& key)
{
    const bool command = bool(key.modifiers() & Qt::ControlModifier) != bool(key.modifiers() & Qt::AltModifier);
    return !command && !key.text().isEmpty() && key.text().front().isPrint();
}

}  // namespace

void TDadesGrid::keyPressEvent(QKeyEvent* event)
{
    bool used = true;
    forms::guarded([&] { used = isActive() && !columns().empty() && (navigate(*event) || command(*event)); });
    event->setAccepted(used);
}

bool TDadesGrid::navigate(const QKeyEvent& key)
{
    const bool control = key.modifiers() & Qt::ControlModifier;
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const int page = std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
    if (key.modifiers() & Qt::AltModifier ||
        (control && (key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown)))
        return false;
    switch (key.key()) {
    case Qt::Key_Up: moveRows(-1, shift); return true;
    case Qt::Key_Down: moveRows(1, shift); return true;
    case Qt::Key_PageUp: moveRows(-page, shift); return true;
    case Qt::Key_PageDown: moveRows(page, shift); return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = key.key() == Qt::Key_Home;
        if (marksCells() && !control)
            setCurrentColumn(home ? neighbourColumn(-1, 1) : neighbourColumn(int(columns().size()), -1));
        else if (const int rows = (home ? 0 : dataSet()->recordCount() - 1) - dataSet()->row())
            moveRows(rows, shift);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool left = key.key() == Qt::Key_Left;
        if (marksCells())
            setCurrentColumn(neighbourColumn(m_column, left ? -1 : 1));
        else
            horizontalScrollBar()->triggerAction(left ? QScrollBar::SliderSingleStepSub
                                                      : QScrollBar::SliderSingleStepAdd);
        return true;
    }
    default: return false;
    }
}

bool TDadesGrid::command(const QKeyEvent& key)
{
    data::DataSet& set = *dataSet();
    const bool space = key.key() == Qt::Key_Space;
    if (key.matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(m_model->text(set.current(), m_column));
    } else if (key.matches(QKeySequence::SelectAll) && m_options.multiSelect) {
        selectAll();
    } else if (isEnter(key) && m_options.EnterAsTab) {
        focusNextPrevChild(true);
    } else if ((space || isEnter(key)) && columns()[m_column].onButton && marksCells() && !set.isEmpty()) {
        GridColumn(columns()[m_column]).onButton();
    } else if (m_editor->canEdit() && (isEnter(key) || key.key() == Qt::Key_F2 || isTyping(key))) {
        if (isEnter(key) || key.key() == Qt::Key_F2 || (space && m_model->kind(m_column) != CellKind::Text))
            m_editor->activate();
        else
            m_editor->type(key.text());
    } else if (isEnter(key) && !OnDblClick.isEmpty() && !set.isEmpty()) {
        OnDblClick();
    } else if (space && !OnCellClick.isEmpty() && !set.isEmpty()) {
        // A grid of whole rows has no current cell: the key goes to its first check box or image.
        for (int column = marksCells() ? m_column : 0; column < int(columns().size()); ++column) {
            const CellKind kind = m_model->kind(column);
            if (marksCells() || (columns()[column].visible && (kind == CellKind::Check || kind == CellKind::Image))) {
                OnCellClick(QString(columns()[column].FieldName));
                break;
            }
        }
    } else if (!m_options.editable) {
        return false;
    } else if (key.matches(QKeySequence::Paste)) {
        if (set.isEditing() && m_editor->canEdit())
            set.set(currentField(), QApplication::clipboard()->text());
        else
            QApplication::beep();
    } else if (key.key() == Qt::Key_Escape && set.isEditing()) {
        set.cancel();
    } else if (key.key() == Qt::Key_Insert && !key.modifiers() && set.canInsert() && set.autoEdit) {
        set.insert();
    } else if (key.key() == Qt::Key_Delete && key.modifiers() & Qt::ControlModifier && set.canDelete() &&
               set.autoEdit) {
        if (!set.isEmpty() && PreguntaSiNo(strmsg(1187)))
            set.remove();
    } else {
        return false;
    }
    return true;
}

void TDadesGrid::moveRows(int rows, bool selecting)
{
    data::DataSet& set = *dataSet();
    const bool wasNew = set.state() == data::State::Insert;
    const int before = set.row();
    m_editor->finish();
    if (wasNew && !set.isModified())
        return set.cancel();
    set.moveBy(rows);

    if (selecting && m_options.multiSelect) {
        if (m_selected.empty())
            m_selectionAnchor = before;
        selectRange(m_selectionAnchor, set.row());
    } else {
        setSelectedRows({});
    }
    if (rows == 1 && set.eof() && m_options.editable && m_options.AllowAutoAppend && set.canInsert())
        set.append();
}

int TDadesGrid::neighbourColumn(int from, int step) const
{
    for (int column = from + step; column >= 0 && column < int(columns().size()); column += step)
        if (columns()[column].visible)
            return column;
    return -1;
}

bool TDadesGrid::focusNextPrevChild(bool next)
{
    bool stays = true;
    forms::guarded([&] { stays = m_options.editable && isActive() && holdsFocus() && tabToCell(next); });
    return stays || QTableView::focusNextPrevChild(next);
}

/// Goes on to the next cell that can be edited. False past the last one, where Tab leaves the grid.
bool TDadesGrid::tabToCell(bool forward)
{
    data::DataSet& set = *dataSet();
    const int step = forward ? 1 : -1;
    const auto editableAfter = [&](int column) {
        do
            column = neighbourColumn(column, step);
        while (column >= 0 && !m_editor->canEdit(column) && !columns()[column].onButton);
        return column;
    };
    m_editor->finish();
    if (set.isEmpty())
        return false;
    if (const int column = editableAfter(m_column); column >= 0) {
        setCurrentColumn(column);
        return true;
    }
    const int column = editableAfter(forward ? -1 : int(columns().size()));
    if (column < 0)
        return false;
    const int row = set.row();
    moveRows(step, false);
    if (set.row() != row + step)
        return false;
    setCurrentColumn(column);
    return true;
}

void TDadesGrid::selectRange(int from, int to)
{
    m_selected.clear();
    for (int row = std::max(0, std::min(from, to)); row <= std::max(from, to); ++row)
        m_selected.insert(m_selected.end(), row);
    viewport()->update();
}

void TDadesGrid::selectByClick(int row, Qt::KeyboardModifiers modifiers)
{
    const int before = dataSet()->row();
    if (row != before)
        dataSet()->moveTo(row);
    if (m_selected.empty())
        m_selectionAnchor = before;
    if (m_options.multiSelect && modifiers & Qt::ShiftModifier) {
        selectRange(m_selectionAnchor, row);
    } else if (m_options.multiSelect && modifiers & Qt::ControlModifier) {
        if (m_selected.empty() && row != before)
            m_selected.insert(before);
        if (m_selected.erase(row) == 0)
            m_selected.insert(row);
        m_selectionAnchor = row;
    } else {
        m_selected.clear();
    }
    viewport()->update();
}

void TDadesGrid::mousePressEvent(QMouseEvent* event)
{
    m_pressedCell = {-1, -1};
    const QModelIndex cell = indexAt(event->pos());
    const bool right = event->button() == Qt::RightButton;
    if (!m_editor->isOpen())
        setFocus(Qt::MouseFocusReason);
    forms::guarded([&] {
        if (cell.isValid() && isActive()) {
            m_pressedCurrentCell = cell.row() == dataSet()->row() && cell.column() == m_column;
            if (!right || !isRowSelected(cell.row()))
                selectByClick(cell.row(), event->modifiers());
            else if (cell.row() != dataSet()->row())
                dataSet()->moveTo(cell.row());
            setCurrentColumn(cell.column());
            m_pressedCell = {cell.column(), cell.row()};
        }
        if (right)
            OnRightClick();
    });
}

/// The view would start a selection of its own.
void TDadesGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void TDadesGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    const QPoint pressed = std::exchange(m_pressedCell, {-1, -1});
    if (event->button() == Qt::LeftButton && cell.isValid() && pressed == QPoint(cell.column(), cell.row()) &&
        isActive() && dataSet()->row() == cell.row())
        forms::guarded([&] { clickCell(event->pos()); });
}

void TDadesGrid::clickCell(const QPoint& position)
{
    const GridColumn column = columns()[m_column];
    if (column.onButton && position.x() >= columnLeft(m_column) + columnWidth(m_column) - cellButtonWidth)
        return column.onButton();
    const CellKind kind = m_model->kind(m_column);
    const bool opensWindow = kind == CellKind::Picture || (kind == CellKind::Memo && m_options.DisplayPopupEditors);
    if (m_editor->canEdit() && (kind == CellKind::Check || (m_pressedCurrentCell && !opensWindow)))
        m_editor->activate();
    OnCellClick(column.FieldName);
}

void TDadesGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton || m_pressedCell.y() < 0)
        return;
    const CellKind kind = m_model->kind(m_column);
    if (kind == CellKind::Check && m_editor->canEdit())
        return;  // two quick clicks on a check box are two clicks
    m_pressedCell = {-1, -1};
    forms::guarded([&] {
        if (m_editor->canEdit())
            m_editor->activate();
        OnDblClick();
    });
}

void TDadesGrid::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() == 0 || event->modifiers() || !isActive())
        return QTableView::wheelEvent(event);
    event->accept();
    m_wheelDelta += event->angleDelta().y();
    const int steps = m_wheelDelta / QWheelEvent::DefaultDeltasPerStep;
    m_wheelDelta %= QWheelEvent::DefaultDeltasPerStep;
    // Moving would store a row that the window's own controls are still editing.
    if (steps == 0 || (dataSet()->isEditing() && !m_options.editable))
        return;
    forms::guarded([&] { dataSet()->moveBy(-steps); });
    if (!holdsFocus())
        setFocus(Qt::MouseFocusReason);
}
