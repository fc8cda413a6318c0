#include "economics/budgets/copy/CopyBudget.h"

#include "economics/budgets/records/Writing.h"

namespace economics::budgets {

int copyBudget(db::Connection& db, const Copy& copy)
{
    int key = 0;
    writeBudget(db, [&] {
        lockBudget(db, copy.budget);
        const db::Params budget{{"budget", copy.budget}};
        db.execute("update pressupostos_tractaments set copiar = '0' where preregistre = :budget and copiar <> '0'",
                   budget);
        for (const int line : copy.lines)
            db.execute("update pressupostos_tractaments set copiar = '1' where ptrregistre = :line "
                       "and preregistre = :budget",
                       {{"line", line}, {"budget", copy.budget}});
        key = db.call("execute procedure copia_presupuesto(:budget, :tariff, :update_prices, :today)",
                      {{"budget", copy.budget},
                       {"tariff", copy.tariff},
                       {"update_prices", copy.updatePrices ? 1 : 0},
                       {"today", copy.today}})[0]
                  .toInt();
        db.execute("update pressupostos_tractaments set copiar = '0' where preregistre = :budget", budget);
    });
    return key;
}

}  // namespace economics::budgets
