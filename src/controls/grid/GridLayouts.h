#pragma once

class TDadesGrid;

/// Keeping a grid's columns as the staff arranged them. A stored column takes its callbacks and images from the
/// declared one of the same field, and declared columns that a layout does not know follow the others.
namespace controls {

/// Loads the clinic's layout of the grid's name. Without one, or when it cannot be read, the columns stay.
void CarregaDisseny(TDadesGrid& grid);
/// Stores that layout, all or nothing.
void DesaDisseny(const TDadesGrid& grid);

/// The user's own copy, outside the database: order, visibility and widths.
void CarregaDissenyRegistre(TDadesGrid& grid);
void DesaDissenyRegistre(const TDadesGrid& grid);

/// Lets the user choose which columns are shown, and in what order.
void TriaColumnes(TDadesGrid& grid);

}  // namespace controls
