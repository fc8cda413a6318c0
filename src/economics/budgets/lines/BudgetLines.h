#pragma once

#include "chart/teeth/ToothChecks.h"
#include "platform/base/Decimal.h"

#include <QString>

namespace db {
class Connection;
}

namespace economics::budgets {

/// A treatment line of a budget, as its editor holds it.
struct Line {
    int key = 0;  ///< 0 for a new line
    int budget = 0;
    int treatment = 0;
    chart::ToothRange teeth;  ///< only what the treatment takes: a tooth, or a range for bridges and prostheses
    int units = 1;
    Decimal unitPrice;
    Decimal discountPercent;
    Decimal discountAmount;  ///< used when there is no percentage
    QString remarks;
    QString surfaces;  ///< one '1' or '0' for each of the surfaces 2, 4, 5, 6 and 8; empty for none
};

/// What a line's treatment takes.
struct TreatmentShape {
    QString name;
    bool onTooth = false;
    bool range = false;  ///< a bridge or a prosthesis: from one tooth to another
};

/// The text a line shows and prints: the treatment's name and its teeth.
QString lineText(const TreatmentShape& shape, const chart::ToothRange& teeth);

/// Stores a line of a budget that may still be changed, its teeth in the order of the arch. Returns its key.
int saveLine(db::Connection& db, const Line& line, bool editAccepted);

/// Deletes a line that has not started.
void deleteLine(db::Connection& db, int line);

/// Moves a line one place down (1) or up (-1). Returns its new place, or -1 when it is already at that end.
int moveLine(db::Connection& db, int line, int direction);

/// The unit price of a treatment for the budget's patient, at its tariff and on its date.
Decimal budgetPrice(db::Connection& db, int budget, int treatment);

}  // namespace economics::budgets
