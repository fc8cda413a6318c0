#pragma once

#include "LedgerTest.h"
#include "economics/budgets/instalments/Instalments.h"
#include "economics/budgets/lines/BudgetLines.h"
#include "economics/budgets/records/Budgets.h"

/// Budgets on the small books: a patient's budget with lines at the treatments' prices.
class BudgetTest : public LedgerTest {
protected:
    /// A pending budget of the patient, made by the first dentist.
    int budget(int patient = Ana)
    {
        economics::budgets::Header header = economics::budgets::Header::forPatient(db, patient, 1, today, 1, 1);
        return economics::budgets::saveBudget(db, header, false);
    }
    int line(int budget, int treatment, int units = 1, chart::ToothRange teeth = {})
    {
        return economics::budgets::saveLine(db,
                                            {.budget = budget,
                                             .treatment = treatment,
                                             .teeth = teeth,
                                             .units = units,
                                             .unitPrice = economics::budgets::budgetPrice(db, budget, treatment)},
                                            false);
    }
    db::Value of(int budget, const QString& column)
    {
        return value("select " + column + " from pressupostos where preregistre = :budget", {{"budget", budget}});
    }
    db::Value ofLine(int line, const QString& column)
    {
        return value("select " + column + " from pressupostos_tractaments where ptrregistre = :line", {{"line", line}});
    }
    /// Plans `count` monthly instalments of the whole budget, from today, after a down payment.
    std::vector<int> instalments(int budget, int count, Decimal downPayment = 0)
    {
        return economics::budgets::calculateInstalments(
            db, budget,
            {.downPayment = downPayment,
             .IMPORT_DIVIDIR = of(budget, "import_per_assignar").toDecimal(),
             .count = count,
             .first = today,
             .periodicity = 0},
            today);
    }
    /// A visit line of the patient's visit that bills that many units of the budget line.
    int bill(int visit, int line, int units)
    {
        return db
            .call("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, tracodi, "
                  "texte, unitats, trvimport_unitari, preregistre, ptrregistre) "
                  "select v.visregistre, v.pacregistre, v.prfregistre, l.traregistre, l.tracodi, l.texte, :units, "
                  "l.import_unitari, l.preregistre, l.ptrregistre from visites v, pressupostos_tractaments l "
                  "where v.visregistre = :visit and l.ptrregistre = :line returning trvregistre",
                  {{"visit", visit}, {"line", line}, {"units", units}})[0]
            .toInt();
    }
};
