#pragma once

#include "economics/budgets/instalments/InstalmentPlan.h"

namespace db {
class Connection;
}

namespace economics::budgets {

/// Stores a plan of instalments for a pending or accepted budget that is not a member fee, after checking it against
/// what is left to spread now. Returns the keys of the instalments.
std::vector<int> calculateInstalments(db::Connection& db, int budget, const PlanRequest& request, QDate today);

/// Deletes one instalment that is not invoiced, of a budget that is not a member fee.
void deleteInstalment(db::Connection& db, int instalment);

/// Deletes every instalment of the budget that is not invoiced.
void deleteUninvoicedInstalments(db::Connection& db, int budget);

}  // namespace economics::budgets
