#pragma once

// Finding an hour of an agenda's grid, clicking it and dropping on it, as a person would.

#include "agenda/window/SlotGrid.h"
#include "support/Ui.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>
#include <memory>

/// The centre of the hour's cell in the grid's row of that hour, scrolled into view. Throws when there is no such row.
inline QPoint slotCentre(agenda::SlotGrid& grid, const QString& hour)
{
    const auto& rows = grid.slotModel().rows();
    const auto found = std::ranges::find(rows, hour, &agenda::SlotRow::time);
    if (found == rows.end())
        throw Error(grid.objectName() + " has no row at " + hour);
    const QModelIndex cell = grid.slotModel().index(int(found - rows.begin()), agenda::SlotModel::Hour);
    grid.scrollTo(cell);
    return grid.visualRect(cell).center();
}

/// Clicks the grid's row of that hour.
inline void clickSlot(agenda::SlotGrid& grid, const QString& hour)
{
    clickAt(*grid.viewport(), slotCentre(grid, hour));
}

/// Drags what `data` holds over the viewport, which must accept it there, and drops it at that point.
inline void dropAt(QWidget& viewport, QPoint at, std::unique_ptr<QMimeData> data)
{
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent dropped(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &dropped);
}
