#pragma once

#include "platform/report/engine/Data.h"

class TDadesGrid;

namespace controls {

/// Writes a line for each row with the texts of the visible columns, goes back to the first row, and returns the
/// file's path. Without a name the file is DataExport.Dat, beside the program.
QString Exporta(const TDadesGrid& grid, const QString& fileName = {});

/// What a grid's printout shows: a cell for each row and field of its dataset, but for blobs and passwords.
report::Table printedCells(const TDadesGrid& grid);
void previewGrid(TDadesGrid& grid);

}  // namespace controls
