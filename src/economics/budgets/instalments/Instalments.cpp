#include "economics/budgets/instalments/Instalments.h"

#include "economics/budgets/records/Writing.h"
#include "economics/ledger/Refusal.h"
#include "platform/db/Connection.h"

namespace economics::budgets {

namespace {

/// Locks the budget and refuses a member fee's, whose only instalments are its fees.
db::Row lockOrdinaryBudget(db::Connection& db, int budget)
{
    db::Row row = lockBudget(db, budget);
    refuseIf(row["facturacion_periodica"].toString() == "1", Refusal::Changed);
    return row;
}

}  // namespace

std::vector<int> calculateInstalments(db::Connection& db, int budget, const PlanRequest& request, QDate today)
{
    std::vector<int> keys;
    writeBudget(db, [&] {
        keys.clear();  // of an attempt that collided
        const db::Row row = lockOrdinaryBudget(db, budget);
        refuseIf(row["preestat"].toInt() > 1, Refusal::Changed);
        if (const auto problem = checkPlan(request, row["import_per_assignar"].toDecimal(), today)) {
            refuseIf(*problem == PlanProblem::AboveUnassigned, Refusal::AboveUnassigned);
            refuseIf(*problem == PlanProblem::DownPaymentAboveSplit, Refusal::DownPaymentAboveSplit);
            throw Refusal(Refusal::Changed);
        }
        for (const PlannedInstalment& instalment : plan(request))
            keys.push_back(db.call("insert into pressupostos_quotes (preregistre, tipus, data, total) "
                                   "values (:budget, :kind, :due, :total) returning quoregistre",
                                   {{"budget", budget},
                                    {"kind", QString(QChar(instalment.kind))},
                                    {"due", instalment.date},
                                    {"total", instalment.total}})[0]
                               .toInt());
    });
    return keys;
}

void deleteInstalment(db::Connection& db, int instalment)
{
    writeBudget(db, [&] {
        const int budget = db.selectValue("select preregistre from pressupostos_quotes where quoregistre = :key",
                                          {{"key", instalment}})
                               .toInt();
        refuseIf(budget == 0, Refusal::Changed);
        lockOrdinaryBudget(db, budget);
        db.execute("delete from pressupostos_quotes where quoregistre = :key", {{"key", instalment}});
    });
}

void deleteUninvoicedInstalments(db::Connection& db, int budget)
{
    writeBudget(db, [&] {
        lockOrdinaryBudget(db, budget);
        db.execute("delete from pressupostos_quotes where preregistre = :budget and carregistre + 0 = 0",
                   {{"budget", budget}});
    });
}

}  // namespace economics::budgets
