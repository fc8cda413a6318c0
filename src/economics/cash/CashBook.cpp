#include "economics/cash/CashBook.h"

#include "economics/ledger/Ledger.h"
#include "platform/db/SnapshotWriting.h"

namespace economics::cash {

namespace {

/// Runs `work` as one transaction that holds the cash lock, taken before anything else. What the database refuses
/// comes out as a Refusal; a collision with another workstation's writing runs it again, from the start.
void writeCash(db::Connection& db, const std::function<void()>& work)
{
    writeRetrying(db, [&] {
        db.execute("execute procedure lock_cash");
        work();
    });
}

void refuseClosedDay(db::Connection& db, QDate day)
{
    if (day.isValid() && dayClosed(db, day))
        throw Refusal(Refusal::DayClosed, {day.toString("dd/MM/yyyy")});
}

}  // namespace

bool dayClosed(db::Connection& db, QDate day)
{
    return db.selectValue("select 1 from rdb$database where exists(select 1 from cobraments "
                          "where cobdata = :day and cierre > 0)",
                          {{"day", day}})
               .toInt() == 1;
}

int newMovementKey(db::Connection& db)
{
    return db.selectValue("select registre from movimiento_alta").toInt();
}

int saveMovement(db::Connection& db, const Movement& movement, bool closedDaysLocked)
{
    refuseIf(!movement.date.isValid() || movement.date.date().year() < 1900, Refusal::InvalidDate);
    writeCash(db, [&] {
        const db::Value former = db.selectValue("select cast(data as date) from movimientos where movregistre = :key",
                                                {{"key", movement.key}});
        if (closedDaysLocked) {
            refuseClosedDay(db, movement.date.date());
            if (!former.isNull())
                refuseClosedDay(db, former.toDate());
        }
        const db::Params values{{"key", movement.key},
                                {"account", movement.account},
                                {"concept", movement.conceptKey},
                                {"date", movement.date},
                                {"sign", QString::number(int(movement.sign))},
                                {"text", movement.text.left(150)},
                                {"amount", movement.amount},
                                {"professional", movement.professional}};
        if (former.isNull())
            db.execute("insert into movimientos (movregistre, banregistre, conregistre, data, signo, texto, importe, "
                       "prfregistre, exercici_mes) "
                       "values (:key, :account, :concept, :date, :sign, :text, :amount, :professional, 0)",
                       values);
        else
            db.execute("update movimientos set banregistre = :account, conregistre = :concept, data = :date, "
                       "signo = :sign, texto = :text, importe = :amount, prfregistre = :professional "
                       "where movregistre = :key",
                       values);
    });
    return movement.key;
}

void deleteMovement(db::Connection& db, int key, bool closedDaysLocked)
{
    writeCash(db, [&] {
        const db::Value day =
            db.selectValue("select cast(data as date) from movimientos where movregistre = :key", {{"key", key}});
        refuseIf(day.isNull(), Refusal::Changed);
        if (closedDaysLocked)
            refuseClosedDay(db, day.toDate());
        db.execute("delete from movimientos where movregistre = :key", {{"key", key}});
    });
}

std::vector<QDate> openDaysBefore(db::Connection& db, QDate day)
{
    std::vector<QDate> days;
    for (const db::Row& row : db.select("select distinct cobdata from cobraments where cierre = 0 and cobdata < :day "
                                        "order by cobdata desc",
                                        {{"day", day}}))
        days.push_back(row[0].toDate());
    return days;
}

int visitsPending(db::Connection& db, QDate day)
{
    return db
        .selectValue("select count(*) from s_citacions where citdata = :day and pacregistre > 0 "
                     "and citacumulada = '0' and citestat not in ('2', '3')",
                     {{"day", day}})
        .toInt();
}

int closeCash(db::Connection& db, const Closing& closing)
{
    refuseIf(!closing.day.isValid(), Refusal::InvalidDate);
    int number = 0;
    // The closing reads the day as it was when it began, so that it stamps all of the movements that one collection
    // committed, or none of them when that commits while the closing runs; those wait open for the next closing. A
    // movement changed since it began, by a settlement, say, makes it run again. The cash lock is held meanwhile by a
    // read-committed transaction of its own, which waits for it rather than colliding with whoever took it since the
    // closing began, and the closing begins only once it is held.
    const std::unique_ptr<db::Connection> own = db.inTransaction() ? nullptr : db.fork();
    writeCash(own ? *own : db, [&] {
        const db::SnapshotWriting snapshot(db);
        writeRetrying(db, [&] {
            refuseIf(closing.inOrder && !openDaysBefore(db, closing.day).empty(), Refusal::EarlierDayOpen);
            refuseIf(closing.allVisitsProcessed && visitsPending(db, closing.day) > 0, Refusal::VisitsPending);
            refuseIf(
                db.selectValue("select count(*) from dame_caja_diaria(:day, :box, 1) where tipo = 0 and estado = 0",
                               {{"day", closing.day}, {"box", closing.box}})
                        .toInt() == 0,
                Refusal::NothingToClose);
            number = db.call("execute procedure genera_cierre_caja(:day, :box, 1)",
                             {{"day", closing.day}, {"box", closing.box}})[0]
                         .toInt();
        });
    });
    return number;
}

void annulClosings(db::Connection& db, QDate day)
{
    writeCash(db, [&] {
        refuseIf(db.selectValue("select count(*) from cierres_caja where cobdata = :day", {{"day", day}}).toInt() ==
                         0 &&
                     !dayClosed(db, day),
                 Refusal::NothingClosed);
        db.execute("execute procedure genera_anula_cierre(:day)", {{"day", day}});
    });
}

}  // namespace economics::cash
