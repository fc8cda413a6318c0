#pragma once

// Working the agenda's grid as a person would.

#include "agenda/window/SlotGrid.h"
#include "support/Ui.h"

#include <QApplication>
#include <QMimeData>

/// Brings the first row of that hour into view and gives the centre of its hour's cell. Throws when the grid has no
/// such row.
inline QPoint slotAt(agenda::SlotGrid& grid, const QString& hour)
{
    const auto& rows = grid.slotModel().rows();
    const auto found = std::ranges::find(rows, hour, &agenda::SlotRow::time);
    if (found == rows.end())
        throw Error(grid.objectName() + " has no row at " + hour);
    const QModelIndex cell = grid.slotModel().index(int(found - rows.begin()), agenda::SlotModel::Hour);
    grid.scrollTo(cell);
    return grid.visualRect(cell).center();
}

/// Clicks the slot of that hour in the grid.
inline void clickSlot(agenda::SlotGrid& grid, const QString& hour)
{
    clickAt(*grid.viewport(), slotAt(grid, hour));
}

/// Clicks the slot of that hour in the morning's grid of an agenda window.
inline void clickSlot(const QObject& agenda, const QString& hour)
{
    clickSlot(find<agenda::SlotGrid>(agenda, "DBG1_1"), hour);
}

/// Books, at the hour of the day that the agenda window shows, the patient of that history number for that many
/// minutes, through the new appointment's dialog.
inline void bookAt(const QObject& agenda, const QString& hour, const QString& history, const QString& minutes)
{
    clickSlot(agenda, hour);
    onDialog("FNovaCita", [=](QDialog& booking) {
        enter(booking, "EPacient", history);
        type(booking, "CB", minutes);
        click(booking, "sbOK");
    });
    click(agenda, "acNuevaCita");
    verifyDialogsSeen();
}

/// Drags what `data` carries over a viewport and drops it there, as the mouse would.
inline void drop(QWidget& viewport, QPoint at, QMimeData* data)
{
    const std::unique_ptr<QMimeData> dragged(data);
    QDragEnterEvent enter(at, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent dropped(at, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &dropped);
}
