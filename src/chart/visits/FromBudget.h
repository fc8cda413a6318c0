#pragma once

#include "platform/base/Decimal.h"
#include "platform/db/Row.h"

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace chart {

/// A budget's treatment line as a visit takes it.
struct BudgetLine {
    int line = 0;
    int budget = 0;
    QString code;
    int units = 0;
    int billed = 0;  ///< units already billed at visits
    int firstTooth = 0;
    int lastTooth = 0;
    QString surfaces;  ///< one '1' or '0' for each of the surfaces 2, 4, 5, 6 and 8
    int history = 0;   ///< the clinical-history treatment it becomes
    Decimal unitPrice;
    Decimal discountPercent;
    Decimal discountAmount;  ///< of the whole line

    /// A line still has units to bill; one of no units never has.
    bool isPending() const { return billed < units; }
};

/// The values of a new visit line that bills what is left of a budget line, at the budget's price and discount.
/// The insurer's amount is left to the editor, which prices it again at the visit's tariff.
/// `closed` is the clinic's default for a new line. Empty for a line with nothing left.
std::optional<db::Params> visitLineFromBudget(const BudgetLine& line, const db::Value& closed);

/// Ticks or unticks budget lines for billing, those that still have units to bill.
void markBudgetLines(db::Connection& db, const std::vector<int>& lines, bool ticked);

}  // namespace chart
