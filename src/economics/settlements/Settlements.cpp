#include "economics/settlements/Settlements.h"

#include "economics/ledger/Ledger.h"

namespace economics::settlements {

namespace {

/// Runs `work` as one transaction in which no other workstation settles the professional. What the database
/// refuses comes out as a Refusal. A line or a collection that the front desk changed meanwhile, under the patient's
/// lock, makes the transaction fail as a whole; it is run again then.
void writeSettlements(db::Connection& db, int professional, const std::function<void()>& work)
{
    refuseIf(professional <= 0, Refusal::NoProfessional);
    writeRetrying(db, [&] {
        refuseIf(db.selectWriting("select prfregistre from s_professionals where prfregistre = :professional with lock",
                                  {{"professional", professional}})
                     .empty(),
                 Refusal::Changed);
        work();
    });
}

int professionalOf(db::Connection& db, const QString& table, const QString& keyColumn, int key)
{
    const db::Value professional = db.selectValue(
        QString("select prfregistre from %1 where %2 = :key and %2 <> 0").arg(table, keyColumn), {{"key", key}});
    refuseIf(professional.isNull(), Refusal::Changed);
    return professional.toInt();
}

}  // namespace

int nextInvoice(db::Connection& db, int company)
{
    return db
        .selectValue("select coalesce(max(liqfactura), 0) + 1 from liquidacions where empregistre = :company",
                     {{"company", company}})
        .toInt();
}

int settle(db::Connection& db, const Settlement& settlement)
{
    const Period& period = settlement.period;
    refuseIf(!period.from.isValid() || !period.to.isValid() || !settlement.date.isValid(), Refusal::InvalidDate);
    int key = 0;
    writeSettlements(db, period.professional, [&] {
        key = db.call("execute procedure liquidacions_liquida(:professional, :from, :to, :earlier, :date, "
                      ":only_private, :invoice, :company)",
                      {{"professional", period.professional},
                       {"from", period.from},
                       {"to", period.to},
                       {"earlier", period.earlier ? 1 : 0},
                       {"date", settlement.date},
                       {"only_private", period.onlyPrivate ? 1 : 0},
                       {"invoice", std::max(settlement.invoice, 0)},
                       {"company", settlement.company}})[0]
                  .toInt();
    });
    return key;
}

void deleteSettlement(db::Connection& db, int settlement)
{
    writeSettlements(db, professionalOf(db, "liquidacions", "liqregistre", settlement), [&] {
        refuseIf(db.execute("delete from liquidacions where liqregistre = :key and liqregistre <> 0",
                            {{"key", settlement}}) == 0,
                 Refusal::Changed);
    });
}

void recalculate(db::Connection& db, int professional)
{
    writeSettlements(db, professional, [&] {
        db.execute("execute procedure liquidacions_recalcula(:professional)", {{"professional", professional}});
    });
}

int saveAdjustment(db::Connection& db, const Adjustment& adjustment)
{
    refuseIf(!adjustment.date.isValid(), Refusal::InvalidDate);
    int key = adjustment.key;
    // An adjustment moved to another professional is his from then on; both are locked, in key order.
    const int former =
        key == 0 ? adjustment.professional : professionalOf(db, "liquidacions_ajustos", "lajregistre", adjustment.key);
    writeSettlements(db, std::min(former, adjustment.professional), [&] {
        if (former != adjustment.professional)
            refuseIf(db.selectWriting("select prfregistre from s_professionals where prfregistre = :professional "
                                      "with lock",
                                      {{"professional", std::max(former, adjustment.professional)}})
                         .empty(),
                     Refusal::Changed);
        const db::Params values{{"key", key},
                                {"professional", adjustment.professional},
                                {"date", adjustment.date},
                                {"concept", adjustment.text.left(250)},
                                {"amount", adjustment.amount}};
        if (key == 0) {
            key =
                db.call("insert into liquidacions_ajustos (lajregistre, lajdata, prfregistre, lajimport, lajconcepte, "
                        "liqregistre, lajtipus) "
                        "values ((select generator_value from proximoid('C_AJUSTOS')), :date, :professional, "
                        ":amount, :concept, 0, 6) returning lajregistre",
                        values)[0]
                    .toInt();
            return;
        }
        const db::Value settled = db.selectValue("select liqregistre from liquidacions_ajustos "
                                                 "where lajregistre = :key and lajtipus <> 7",
                                                 values);
        refuseIf(settled.isNull(), Refusal::Changed);
        refuseIf(settled.toInt() != 0, Refusal::AdjustmentSettled);
        db.execute("update liquidacions_ajustos set lajdata = :date, prfregistre = :professional, "
                   "lajimport = :amount, lajconcepte = :concept where lajregistre = :key",
                   values);
    });
    return key;
}

void deleteAdjustment(db::Connection& db, int key)
{
    writeSettlements(db, professionalOf(db, "liquidacions_ajustos", "lajregistre", key), [&] {
        const db::Value settled = db.selectValue(
            "select liqregistre from liquidacions_ajustos where lajregistre = :key and lajtipus <> 7", {{"key", key}});
        refuseIf(settled.isNull(), Refusal::Changed);
        refuseIf(settled.toInt() != 0, Refusal::AdjustmentSettled);
        db.execute("delete from liquidacions_ajustos where lajregistre = :key", {{"key", key}});
    });
}

}  // namespace economics::settlements
