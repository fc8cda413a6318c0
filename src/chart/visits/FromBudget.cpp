/*
 * Works out the values of a visit line from what remains of a budget line, and stores the ticks
 * that choose lines for billing. The first is pure calculation on its arguments; the second writes
 * to the database in a transaction of its own.
 */
#include "chart/visits/FromBudget.h"

#include "platform/db/Connection.h"

namespace chart {

std::optional<db::Params> visitLineFromBudget(const BudgetLine& line, const db::Value& closed)
{
    if (!line.isPending())
        return std::nullopt;
    // With 5 units budgeted and 2 billed this is 3. The check above guarantees at least 1.
    const int units = line.units - line.billed;
    // Padding makes the five reads below valid for a short or empty text: "01" becomes "01000" and
    // marks TRVOBT4 alone.
    const QString surfaces = line.surfaces.leftJustified(5, '0');
    // A discount of the whole line is shared by its units, unless it is a percentage.
    const Decimal discount = line.discountPercent.isZero() && !line.discountAmount.isZero()
                                 ? (line.discountAmount * units).divided(line.units, 2)
                                 : Decimal();
    // A discount of 10.00 on 4 units, 1 of them billed, gives a DTO_IMPORT of 7.50. When there is
    // a percentage, DTO_PERCENT carries the discount instead.
    db::Params values{{"TRACODI", line.code},
                      {"PECA1", line.firstTooth},
                      {"PECA2", line.lastTooth},
                      {"UNITATS", units},
                      {"HITREGISTRE", line.history},
                      {"TRVIMPORT_UNITARI", line.unitPrice},
                      {"DTO_PERCENT", line.discountPercent},
                      {"DTO_IMPORT", discount},
                      {"TANCAT", closed},
                      {"NUM_VISITES", 1},
                      {"PREREGISTRE", line.budget},
                      {"PTRREGISTRE", line.line}};
    const char* const columns[] = {"TRVOBT2", "TRVOBT4", "TRVOBT5", "TRVOBT6", "TRVOBT8"};
    for (int i = 0; i < 5; ++i)
        values.set(columns[i], surfaces[i] == '1' ? "1" : "0");
    return values;
}

void markBudgetLines(db::Connection& db, const std::vector<int>& lines, bool ticked)
{
    db::Transaction transaction(db);
    // The condition on the units is tested at the moment of writing, so a line fully billed since
    // the list was read keeps its tick unchanged. All the ticks are committed together.
    for (const int line : lines)
        db.execute("update pressupostos_tractaments set seleccionar = :ticked "
                   "where ptrregistre = :line and num_visites < unitats",
                   {{"line", line}, {"ticked", ticked ? "1" : "0"}});
    transaction.commit();
}

}  // namespace chart
