/*
 * Takes the rigid columns off the available width and shares the rest among the flexible ones in
 * rounds, each round fixing one column that came out too narrow.
 */
#include "controls/grid/ColumnWidths.h"

#include <algorithm>

namespace controls {
namespace {

/// No column shrinks out of sight.
constexpr int narrowest = 24;

// Never below 1, so the total that share() divides by cannot be zero.
int shareOf(const ColumnExtent& column)
{
    return std::max(1, column.minimum > 0 ? column.minimum : column.base);
}

/// Hands `available` out among the `open` columns, by running totals so that no pixel is lost to rounding.
void share(const QList<ColumnExtent>& columns, const QList<int>& open, int available, QList<int>& widths)
{
    qint64 total = 0;
    for (const int i : open)
        total += shareOf(columns[i]);
    qint64 shared = 0;
    int given = 0;
    for (const int i : open) {
        // Three equal shares of 100 pixels reach 33, 66 and 100, giving widths of 33, 33 and 34.
        shared += shareOf(columns[i]);
        widths[i] = int(available * shared / total) - given;
        given += widths[i];
    }
}

}  // namespace

QList<int> proportionalWidths(const QList<ColumnExtent>& columns, int available)
{
    QList<int> widths;
    QList<int> open;
    for (int i = 0; i < columns.size(); ++i) {
        widths << columns[i].base;
        if (columns[i].flexible)
            open << i;
        else
            available -= columns[i].base;
    }
    const auto least = [&](int i) { return std::max(columns[i].minimum, narrowest); };
    // Each round removes a column, so this ends. If the rigid columns already exceed the room,
    // every flexible one ends at its least width.
    while (!open.isEmpty()) {
        share(columns, open, available, widths);
        const auto squeezed = std::ranges::find_if(open, [&](int i) { return widths[i] < least(i); });
        if (squeezed == open.end())
            break;
        widths[*squeezed] = least(*squeezed);
        available -= widths[*squeezed];
        open.erase(squeezed);
    }
    return widths;
}

QList<int> uniformWidths(QList<ColumnExtent> columns, int available)
{
    // This drops the minimum too, leaving `narrowest` as the only floor.
    for (ColumnExtent& column : columns)
        if (column.flexible)
            column = {.base = 1, .flexible = true};
    return proportionalWidths(columns, available);
}

}  // namespace controls
