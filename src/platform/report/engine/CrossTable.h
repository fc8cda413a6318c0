#pragma once

#include "platform/report/engine/Evaluator.h"
#include "platform/report/engine/Paginator.h"

namespace report {

/// Prints a cross table. Rows and columns come in the order in which the data first name them; a cell that receives
/// several numbers shows their sum. Columns that do not fit across go on the following sheets, before the next rows.
void printCrossTable(const Item& cross, Evaluator& evaluator, const Scope& scope, Paginator& paginator, double width);

}  // namespace report
