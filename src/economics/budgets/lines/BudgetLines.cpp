#include "economics/budgets/lines/BudgetLines.h"

#include "economics/budgets/records/Budgets.h"
#include "economics/budgets/records/Writing.h"
#include "economics/ledger/Refusal.h"

#include <QCoreApplication>

namespace economics::budgets {

namespace {

/// Refuses a line of a budget that can no longer be changed: not pending (nor accepted where that is allowed), or
/// started with financing costs.
void requireChangeable(db::Connection& db, int budget, bool editAccepted)
{
    const db::Row row = lockBudget(db, budget);
    const int state = row["preestat"].toInt();
    refuseIf(state != Pending && !(state == Accepted && editAccepted), Refusal::Changed);
    refuseIf(row["iniciat"].toInt() == 1 && !row["pregastos_fin"].toDecimal().isZero(), Refusal::BudgetLineStarted);
}

db::Value optionalTooth(const std::optional<int>& tooth)
{
    return tooth ? db::Value(*tooth) : db::Value();
}

}  // namespace

QString lineText(const TreatmentShape& shape, const chart::ToothRange& teeth)
{
    QString text = shape.name.trimmed();
    if (shape.onTooth && teeth.from)
        text += QCoreApplication::translate("BudgetLines", " de la pieza ") + QString::number(*teeth.from);
    if (shape.range && teeth.to)
        text += QCoreApplication::translate("BudgetLines", " a la pieza ") + QString::number(*teeth.to);
    return text.left(250);
}

int saveLine(db::Connection& db, const Line& line, bool editAccepted)
{
    int key = line.key;
    writeBudget(db, [&] {
        requireChangeable(db, line.budget, editAccepted);
        const db::Row treatment =
            db.selectRow("select tracodi, tranom, trapeces, trapont, traprotesis from tractaments "
                         "where traregistre = :treatment and traregistre <> 0",
                         {{"treatment", line.treatment}});
        refuseIf(treatment["tracodi"].isNull(), Refusal::Changed);
        const TreatmentShape shape{treatment["tranom"].toString(), treatment["trapeces"].toString() == "1",
                                   treatment["trapont"].toString() == "1" ||
                                       treatment["traprotesis"].toString() == "1"};
        chart::ToothRange teeth{shape.onTooth ? line.teeth.from : std::nullopt,
                                shape.range ? line.teeth.to : std::nullopt};
        if (shape.range)
            teeth = chart::ordered(teeth);
        db::Params values{{"budget", line.budget},
                          {"treatment", line.treatment},
                          {"code", treatment["tracodi"]},
                          {"text", lineText(shape, teeth)},
                          {"units", line.units},
                          {"from", optionalTooth(teeth.from)},
                          {"to", optionalTooth(teeth.to)},
                          {"price", line.unitPrice},
                          {"percent", line.discountPercent},
                          {"discount", line.discountPercent.isZero() ? line.discountAmount : Decimal()},
                          {"remarks", line.remarks.left(40)},
                          {"surfaces", line.surfaces.isEmpty() ? db::Value() : db::Value(line.surfaces)}};
        if (key == 0) {
            key = db.call("insert into pressupostos_tractaments (preregistre, traregistre, tracodi, texte, unitats, "
                          "peca1, peca2, import_unitari, predto, import_dte, observaciones, obturacions) values "
                          "(:budget, :treatment, :code, :text, :units, :from, :to, :price, :percent, :discount, "
                          ":remarks, :surfaces) returning ptrregistre",
                          values)[0]
                      .toInt();
            return;
        }
        refuseIf(db.execute("update pressupostos_tractaments set traregistre = :treatment, tracodi = :code, "
                            "texte = :text, unitats = :units, peca1 = :from, peca2 = :to, import_unitari = :price, "
                            "predto = :percent, import_dte = :discount, observaciones = :remarks, "
                            "obturacions = coalesce(:surfaces, obturacions) "
                            "where ptrregistre = :line and preregistre = :budget",
                            values.set("line", key)) == 0,
                 Refusal::Changed);
    });
    return key;
}

void deleteLine(db::Connection& db, int line)
{
    writeBudget(db, [&] {
        const int budget = db.selectValue("select preregistre from pressupostos_tractaments where ptrregistre = :line",
                                          {{"line", line}})
                               .toInt();
        refuseIf(budget == 0, Refusal::Changed);
        lockBudget(db, budget);
        db.execute("delete from pressupostos_tractaments where ptrregistre = :line", {{"line", line}});
    });
}

int moveLine(db::Connection& db, int line, int direction)
{
    int position = -1;
    writeBudget(db, [&] {
        const db::Row row = db.selectRow("select preregistre, ordre from pressupostos_tractaments "
                                         "where ptrregistre = :line",
                                         {{"line", line}});
        refuseIf(row["preregistre"].isNull(), Refusal::Changed);
        lockBudget(db, row["preregistre"].toInt());
        position = db.call("execute procedure pressupostos_ordre_ttos(:direction, :budget, :place)",
                           {{"direction", direction}, {"budget", row["preregistre"]}, {"place", row["ordre"]}})[0]
                       .toInt();
    });
    return position;
}

Decimal budgetPrice(db::Connection& db, int budget, int treatment)
{
    const db::Row row = db.selectRow("select pacregistre, trfregistre, cast(predata as date) from pressupostos "
                                     "where preregistre = :budget",
                                     {{"budget", budget}});
    return db
        .selectValue("select precio from dame_precio(:patient, :treatment, :tariff, :on_date)",
                     {{"patient", row[0]}, {"treatment", treatment}, {"tariff", row[1]}, {"on_date", row[2]}})
        .toDecimal();
}

}  // namespace economics::budgets
