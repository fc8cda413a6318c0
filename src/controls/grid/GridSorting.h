#pragma once

#include "controls/grid/GridColumn.h"

namespace controls {

/// Moves the column one step through unsorted, ascending and descending. Unless `adding`, the others leave the sort.
void advanceSort(GridColumns& columns, int column, bool adding);
void clearSort(GridColumns& columns);

/// Orders the dataset as the columns say: a query by its ORDER BY, a table in memory by itself. When the database
/// refuses, the list is left as it was and the error passes on.
void sortDataSet(data::DataSet& set, const GridColumns& columns);

}  // namespace controls
