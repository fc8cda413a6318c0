#pragma once

#include <QList>

class TDadesGrid;

namespace controls {

/// Between a cell's edge and its text.
inline constexpr int cellPadding = 6;
/// The room that a title leaves for its sort mark, and a cell for its button.
inline constexpr int sortMarkWidth = 12;
inline constexpr int cellButtonWidth = 22;

/// The width that a column asks for, before any stretching.
int naturalWidth(const TDadesGrid& grid, int column);

/// Each column's width in the grid's current mode, within `available` pixels. A hidden one gets its natural width.
QList<int> fittedWidths(const TDadesGrid& grid, int available);

int rowHeight(const TDadesGrid& grid);
int titleHeight(const TDadesGrid& grid);

}  // namespace controls
