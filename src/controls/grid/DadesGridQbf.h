#pragma once

class TDadesGrid;

/// Query and sort by form. They serve tables in memory: the rows and the order of a query are its window's business.
namespace controls {

/// Asks for a value of any of the fields, and keeps only the rows that have them all.
void ConsultaPerFormulari(TDadesGrid& grid);
/// Lets the fields be dragged into order, and sorts by the first ten.
void OrdenaPerFormulari(TDadesGrid& grid);

}  // namespace controls
