#pragma once

// Reading and working a TDadesGrid as a person would.

#include "controls/grid/DadesGrid.h"
#include "support/Ui.h"

/// What the column shows, row by row.
inline QStringList columnTexts(const QObject& window, const QString& grid, const QString& field)
{
    const auto& list = find<TDadesGrid>(window, grid);
    QStringList texts;
    for (const data::Record row : *list.dataSet())
        texts << list.cellText(row.row(), field);
    return texts;
}

/// Brings the grid's page to the front and the cell into view, and gives its centre.
inline QPoint revealCell(const QObject& window, const QString& grid, int row, const QString& field)
{
    focus(window, grid);
    auto& list = find<TDadesGrid>(window, grid);
    list.dataSet()->fetchUpTo(row + 1);
    settle();
    list.scrollTo(list.model()->index(row, list.columnOf(field)));
    EXPECT_TRUE(list.cellRect(row, field).isValid()) << "no cell " << row << " of " << field.toStdString();
    return list.cellRect(row, field).center();
}

inline void clickCell(const QObject& window, const QString& grid, int row, const QString& field,
                      Qt::MouseButton button = Qt::LeftButton)
{
    clickAt(*find<TDadesGrid>(window, grid).viewport(), revealCell(window, grid, row, field), button);
}

inline void doubleClickCell(const QObject& window, const QString& grid, int row, const QString& field)
{
    doubleClickAt(*find<TDadesGrid>(window, grid).viewport(), revealCell(window, grid, row, field));
}

/// Double-clicks, on `field`, the row whose `key` holds `value`. Throws when the grid has no such row.
inline void doubleClickRow(const QObject& window, const QString& grid, const QString& key, const db::Value& value,
                           const QString& field)
{
    auto& rows = *find<TDadesGrid>(window, grid).dataSet();
    if (!rows.locate(key, value))
        throw Error(QString("%1 has no row whose %2 is %3").arg(grid, key, value.toString()));
    doubleClickCell(window, grid, rows.row(), field);
}

/// Queues picking, in the next lookup's search dialog, the row whose column starts with `text`.
inline void willPick(const QString& column, const QString& text)
{
    onDialog("FConsultes", [column, text](QDialog& dialog) {
        ASSERT_TRUE(find<TDadesGrid>(dialog, "DBG").dataSet()->locate(column, text, data::Match::Prefix))
            << text.toStdString();
        press(Qt::Key_Return);
    });
}
