#include "economics/budgets/records/Writing.h"

#include "economics/ledger/Ledger.h"

namespace economics::budgets {

void writeBudget(db::Connection& db, const std::function<void()>& work)
{
    // A collision with another workstation's writing runs the work again, from the start, as the ledger's does.
    writeRetrying(db, work);
}

db::Row lockBudget(db::Connection& db, int budget)
{
    db.selectValue("select preregistre from pressupostos where preregistre = :budget with lock", {{"budget", budget}});
    db::Row row = db.selectRow("select preestat, pacregistre, facturacion_periodica, facturacion_periodica_periode, "
                               "facturacion_periodica_inici, import_total, import_per_assignar, pregastos_fin, iniciat "
                               "from pressupostos where preregistre = :budget and preregistre <> 0",
                               {{"budget", budget}});
    refuseIf(row["preestat"].isNull(), Refusal::Changed);
    return row;
}

}  // namespace economics::budgets
