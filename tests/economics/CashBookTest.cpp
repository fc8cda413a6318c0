/*
 * Checks the cash book at two levels: first the database's own derived columns, extract procedures
 * and locks, reached with plain SQL, then the functions that save movements and close or reopen a
 * day. The first fixture seeds accounts and concepts, and the second adds two users and the
 * bookkeeping helpers on top of it. Movements live in `movimientos` and collections in
 * `cobraments`; a closing writes its number into `cierre` of the collections it takes, and 0 there
 * means open. The last test sets closings against other connections that hold locks, so there the
 * order of commits is part of what is tested.
 */
#include "economics/cash/CashBook.h"
#include "LedgerTest.h"

#include <future>

namespace {

// These values must equal the `banregistre` keys the fixture inserts, because they are bound
// straight into the SQL.
enum Account { Till = 21, Sabadell = 22 };

// Talks to the tables directly, so what is asserted about `debe`, `haber` or balances is worked
// out by the database and not by C++ code.
class CashBook : public DatabaseTest {
protected:
    CashBook()
    {
        run("insert into bancs (banregistre, descripcio) values (21, 'CAJA');"
            "insert into bancs (banregistre, descripcio) values (22, 'BANCO SABADELL');"
            "insert into conceptes (conregistre, condescripcio) values (1, 'ALQUILER');"
            "insert into conceptes (conregistre, condescripcio) values (2, 'INGRESOS DE CAJA');");
    }

    // Stores one movement and returns its key. Sign "0" is an expense and ends up in `debe`, "1"
    // is income and ends up in `haber`. The amount is written with a point and must parse, since
    // the result of `parsePlain` is dereferenced unchecked. A `conceptKey` of 0 leaves the
    // movement outside the two seeded concepts.
    int movement(int account, const QString& date, const char* sign, const QString& amount, int conceptKey = 0,
                 const QString& text = {})
    {
        // The key is drawn before the insert and bound explicitly, so the caller gets the key of
        // this very row without having to search for it.
        const int key = value("select registre from movimiento_alta").toInt();
        db.execute("insert into movimientos (movregistre, banregistre, conregistre, data, signo, texto, importe) "
                   "values (:key, :account, :concept, :date, :sign, :text, :amount)",
                   {{"key", key},
                    {"account", account},
                    {"concept", conceptKey},
                    {"date", QDateTime::fromString(date, Qt::ISODate)},
                    {"sign", sign},
                    {"text", text},
                    {"amount", *Decimal::parsePlain(amount)}});
        return key;
    }
};

}  // namespace

TEST_F(CashBook, AMovementIsFiledByItsSignAndMonthAndWhoWroteIt)
{
    // The insert in `movement` names no user, yet both rows are expected to carry 7: the database
    // takes it from this session variable, which therefore has to be set before the first
    // movement.
    value("select rdb$set_context('USER_SESSION', 'USRREGISTRE', 7) from rdb$database");
    const int expense = movement(Till, "2026-03-10T09:30:00", "0", "120.50");
    const int income = movement(Till, "2026-12-31T18:00:00", "1", "80");
    // `exercici_mes` is the year times 100 plus the month, so March 2026 gives 202603. The change
    // timestamp is reduced to 'stamped' because its exact value can't be predicted.
    EXPECT_THAT(texts("select movregistre, debe, haber, exercici, mes, exercici_mes, usrregistre, "
                      "iif(ultmodificacio is null, 'none', 'stamped') from movimientos order by movregistre"),
                ElementsAre(QString("%1|120,5|0|2026|3|202603|7|stamped").arg(expense),
                            QString("%1|0|80|2026|12|202612|7|stamped").arg(income)));

    // Only the sign and the date are written, and the derived columns have to follow: 120,5 moves
    // from `debe` to `haber`, and the month becomes 202701.
    db.execute("update movimientos set signo = '1', data = '2027-01-02' where movregistre = :key", {{"key", expense}});
    EXPECT_EQ(texts("select debe, haber, exercici_mes from movimientos where movregistre = :key", {{"key", expense}}),
              QStringList{"0|120,5|202701"});
}

TEST_F(CashBook, AnExtractStartsWithTheBalanceBeforeItAndRunsIncomeLessExpense)
{
    // Lies before the period, so it doesn't get a row of its own but supplies the 500 of the
    // opening balance.
    movement(Till, "2026-02-27T10:00:00", "1", "500", 2);
    movement(Sabadell, "2026-03-02T10:00:00", "0", "999");  // another account
    const int rent = movement(Till, "2026-03-03T11:00:00", "0", "300", 1, "Local marzo");
    const int takings = movement(Till, "2026-03-31T20:00:00", "1", "45.25", 2);
    movement(Till, "2026-04-01T00:00:00", "0", "10");  // after the period
    // The balance runs 500 - 300 = 200, then 200 + 45,25 = 245,25, and the opening and final
    // balances are repeated on each row. The takings of 31 March at 20:00 count, so the end date
    // covers its whole day, while midnight of 1 April is already outside. The opening row belongs
    // to no movement and has key 0.
    EXPECT_THAT(
        texts(
            "select cast(cast(data as date) as varchar(10)), concepto, debe, haber, saldo, nombanc, saldo_ini, saldo_fin, "
            "movregistre from taula_extracto_cuenta(21, '2026-03-01', '2026-03-31')"),
        ElementsAre("2026-03-01|Saldo anterior|0|0|500|CAJA|500|245,25|0",
                    QString("2026-03-03|ALQUILER - Local marzo|300|0|200|CAJA|500|245,25|%1").arg(rent),
                    QString("2026-03-31|INGRESOS DE CAJA|0|45,25|245,25|CAJA|500|245,25|%1").arg(takings)));

    // Filtered by concept 2 with a one-day period: the 500 of February is now the opening balance
    // and 45,25 the only movement, giving 545,25. The opening row names no bank.
    EXPECT_THAT(texts("select texto, banco, debe, haber, saldo, saldo_ini, saldo_fin "
                      "from taula_extracto_concepto(2, '2026-03-31', '2026-03-31')"),
                ElementsAre("Saldo anterior||0|0|500|500|545,25", "|CAJA|0|45,25|545,25|500|545,25"));
}

TEST_F(CashBook, ChartsSumEachMonthOfThePeriodInTheLanguageAsked)
{
    movement(Till, "2026-01-31T10:00:00", "0", "99");  // before the period
    movement(Till, "2026-02-15T10:00:00", "0", "300", 1);
    movement(Till, "2026-02-20T10:00:00", "1", "100", 2);
    movement(Sabadell, "2026-04-02T10:00:00", "1", "50", 2);
    // March has no movements but keeps its row with zeros, so the chart has no gaps. April is zero
    // as well, because its 50 went to the other account.
    EXPECT_THAT(texts("select mes, debe, haber from taula_grafico_extracto_cuenta(21, '2026-02-10', '2026-04-30', 1)"),
                ElementsAre("Febrero 2026|300|100", "Marzo 2026|0|0", "Abril 2026|0|0"));
    // The same data by concept: the 300 drops out as it belongs to concept 1, and April now shows
    // the 50 since the account no longer matters. Language 0 gives Catalan month names, where 1
    // above gave Spanish.
    EXPECT_THAT(texts("select mes, debe, haber from taula_grafico_extracto_concepto(2, '2026-02-01', '2026-04-30', 0)"),
                ElementsAre("Febrer 2026|0|100", "Març 2026|0|0", "Abril 2026|0|50"));
    // Language 5 gives English, and a month without a single movement still returns its row.
    EXPECT_EQ(value("select mes from taula_grafico_extracto_cuenta(21, '2026-12-01', '2026-12-31', 5)").toString(),
              "December 2026");
}

TEST_F(CashBook, ASettledPaymentOnAccountStaysAsItWas)
{
    const int payment = movement(Till, "2026-03-10T10:00:00", "0", "200");
    // A `liqregistre` other than 0 is what locks the movement from here on.
    db.execute("update movimientos set prfregistre = 0, liqregistre = 5 where movregistre = :key", {{"key", payment}});
    // Tried one at a time, so that each column is shown to be locked by itself; the streamed text
    // tells which change got through.
    for (const char* change : {"importe = 1", "signo = '1'", "data = '2026-03-11'"})
        EXPECT_THROW(db.execute(QString("update movimientos set %1 where movregistre = %2").arg(change).arg(payment)),
                     db::Error)
            << change;
    EXPECT_THROW(db.execute("delete from movimientos where movregistre = :key", {{"key", payment}}), db::Error);
    // The text is not part of the lock and can still be edited.
    db.execute("update movimientos set texto = 'Anticipo' where movregistre = :key", {{"key", payment}});
    // Setting `liqregistre` back to 0 lifts the lock, so the delete that was refused before now
    // removes exactly one row.
    db.execute("update movimientos set liqregistre = 0 where movregistre = :key", {{"key", payment}});
    EXPECT_EQ(db.execute("delete from movimientos where movregistre = :key", {{"key", payment}}), 1);
}

namespace {

using namespace economics;
using namespace economics::cash;

// Adds the users behind the boxes: a user's key is also the number of that user's cash box, so box
// 7 is Maria's and box 8 Joan's.
class DailyCash : public WithBooks<CashBook> {
protected:
    DailyCash()
    {
        run("insert into s_usuaris (usrregistre, usrnom) values (7, 'MARIA');"
            "insert into s_usuaris (usrregistre, usrnom) values (8, 'JOAN');");
    }

    /// A collection of `charge` taken at the box of `user` on `day`.
    int collectAt(int user, QDate day, Decimal amount, int method = Cash)
    {
        // The collection is made through `books` first, and its user and day are overwritten
        // afterwards, since `collect` is given neither of them here.
        const int charge = books.charge(Ana, amount);
        const int movement = books.collect(Ana, {charge}, amount, method);
        db.execute("update cobraments set usrregistre = :user, cobdata = :day where cobregistre = :movement",
                   {{"user", user}, {"day", day}, {"movement", movement}});
        return movement;
    }

    // Builds a movement without storing it. It comes with a fresh key, so saving it adds a row; a
    // test that wants to change an existing movement replaces `key` before saving.
    Movement rent(QDateTime when)
    {
        return {.key = newMovementKey(db), .account = Till, .date = when, .text = "Alquiler", .amount = 300};
    }

    const QDate monday{2026, 3, 9};
};

}  // namespace

TEST_F(DailyCash, ABoxClosesItsOwnDayWithTheDepositChargesAndOpensAgainWithEveryBox)
{
    const int maria = collectAt(7, today, 40);
    const int joan = collectAt(8, today, 25);
    books.advance(Luis, 50);
    const int charge = books.charge(Luis, 30);
    const int fromDeposit = books.collect(Luis, {charge}, 30, FromDeposit);
    // Selects by patient, so it moves both of Luis's rows, the advance and the payment out of the
    // deposit, into Maria's box.
    db.execute("update cobraments set usrregistre = 7, cobdata = :day where pacregistre = 2", {{"day", today}});

    // With 0 as the last argument the payment out of the deposit is left out; with 1, as in the
    // next query, it is listed too, as `tipo` 1.
    EXPECT_EQ(count("dame_caja_diaria(:day, 7, 0)", {{"day", today}}), 2) << "her collection and Luis's advance";
    EXPECT_THAT(
        texts("select cobregistre, tipo, estado from dame_caja_diaria(:day, 7, 1) where tipo = 1", {{"day", today}}),
        ElementsAre(QString("%1|1|0").arg(fromDeposit)));
    // Box -1 is the general one, which covers the collections of the others.
    EXPECT_THAT(texts("select registre, nom from caixes_diaries order by registre"),
                ElementsAre("-1|Caja general", "7|Caja MARIA", "8|Caja JOAN"));

    // Closing box 7 stamps three rows: Maria's 40, the advance of 50 and the 30 paid out of the
    // deposit, although the listing with 0 showed only two of them.
    const int number = closeCash(db, {.day = today, .box = 7});
    EXPECT_EQ(count("cobraments where cierre = :n", {{"n", number}}), 3) << "and not Joan's";
    EXPECT_EQ(value("select cierre from cobraments where cobregistre = :m", {{"m", joan}}), 0);
    // `estado` is 1 for a closed row, so the sum over the general box counts the three closed
    // ones, and Joan's adds 0.
    EXPECT_EQ(value("select sum(estado) from dame_caja_diaria(:day, -1, 1)", {{"day", today}}), 3);
    EXPECT_REFUSED(closeCash(db, {.day = today, .box = 7}), NothingToClose);
    // Box 7 has nothing left, so what the general closing still finds is Joan's collection.
    closeCash(db, {.day = today, .box = -1});
    EXPECT_EQ(count("cobraments where cierre = 0"), 0);

    // One call undoes both closings of the day, Maria's and the general one: the collections go
    // back to 0 and the rows of `cierres_caja` disappear. Doing it again finds nothing and is
    // refused.
    annulClosings(db, today);
    EXPECT_EQ(count("cobraments where cierre > 0"), 0);
    EXPECT_EQ(count("cierres_caja"), 0);
    EXPECT_REFUSED(annulClosings(db, today), NothingClosed);
    EXPECT_EQ(value("select cierre from cobraments where cobregistre = :m", {{"m", maria}}), 0);
}

TEST_F(DailyCash, InOrderAnEarlierOpenDayBlocksAndPendingVisitsToo)
{
    collectAt(7, monday, 40);
    collectAt(7, today, 25);
    // Today's 25 is open as well, but the day asked about is not included in the result.
    EXPECT_THAT(openDaysBefore(db, today), ElementsAre(monday));
    EXPECT_REFUSED(closeCash(db, {.day = today, .inOrder = true}), EarlierDayOpen);
    // Passes with `inOrder` because no day before Monday is open, and clears the way for today.
    closeCash(db, {.day = monday, .inOrder = true});

    books.appointment(Marta);  // today, still pending
    EXPECT_REFUSED(closeCash(db, {.day = today, .inOrder = true, .allVisitsProcessed = true}), VisitsPending);
    // The same day and the same pending visit as just above: only `allVisitsProcessed` makes
    // visits count, `inOrder` alone doesn't look at them.
    closeCash(db, {.day = today, .inOrder = true});
}

TEST_F(DailyCash, AClosedDayLocksTheMovementsComingInOrGoingOut)
{
    // Gives Monday a collection to close; without it the closing further down would be refused
    // with `NothingToClose`.
    collectAt(7, monday, 40);
    // The last argument switches the lock on closed days on or off. Both movements are stored
    // while their days are still open.
    const int inMonday = saveMovement(db, rent(QDateTime(monday, QTime(9, 0))), true);
    const int inTuesday = saveMovement(db, rent(QDateTime(monday.addDays(1), QTime(9, 0))), true);
    closeCash(db, {.day = monday});
    EXPECT_TRUE(dayClosed(db, monday));

    // Taking the key of the stored Tuesday movement turns this into a change, refused because of
    // the date it would get.
    Movement moved = rent(QDateTime(monday, QTime(12, 0)));
    moved.key = inTuesday;
    EXPECT_REFUSED(saveMovement(db, moved, true), DayClosed) << "into the closed day";
    // The reverse case: the new date, Wednesday, is open, so the refusal can only come from the
    // stored date. Checking just the date passed in would let a movement slip out of a closed day.
    moved = rent(QDateTime(monday.addDays(2), QTime(12, 0)));
    moved.key = inMonday;
    EXPECT_REFUSED(saveMovement(db, moved, true), DayClosed) << "out of it";
    EXPECT_REFUSED(deleteMovement(db, inMonday, true), DayClosed);
    EXPECT_REFUSED(saveMovement(db, rent(QDateTime(monday, QTime(18, 0))), true), DayClosed);
    EXPECT_REFUSED(saveMovement(db, rent(QDateTime()), true), InvalidDate);

    // `moved` still holds the change refused above, Monday's movement to Wednesday, and goes
    // through now that the lock is off.
    saveMovement(db, moved, false);  // without the setting
    EXPECT_EQ(value("select cast(data as date) from movimientos where movregistre = :key", {{"key", inMonday}}),
              monday.addDays(2));
    // Reuses `moved` for Tuesday's movement, which also takes it to Wednesday. Neither day is
    // closed, so the lock doesn't interfere.
    moved.key = inTuesday;
    moved.amount = 45;
    saveMovement(db, moved, true);
    EXPECT_EQ(value("select importe from movimientos where movregistre = :key", {{"key", inTuesday}}), 45);
    deleteMovement(db, inTuesday, true);
    // The row has gone by now, and a key that no longer exists is reported as `Changed` instead of
    // being passed over.
    EXPECT_REFUSED(deleteMovement(db, inTuesday, true), Changed);
}

TEST_F(DailyCash, ClosingsAnnulmentsAndMovementsAreAllOrNothing)
{
    collectAt(7, today, 40);
    collectAt(8, today, 25);
    // The order matters: the annulment needs a closing still in place, or it would be refused with
    // `NothingClosed`.
    expectAllOrNothing(db, [&] { closeCash(db, {.day = today, .box = 7}); });
    expectAllOrNothing(db, [&] { annulClosings(db, today); });
    // Drawn outside the lambda so that the deletion below can name the movement that was saved.
    const int key = newMovementKey(db);
    expectAllOrNothing(db, [&] {
        Movement movement = rent(QDateTime(today, QTime(9, 0)));
        movement.key = key;
        saveMovement(db, movement, true);
    });
    expectAllOrNothing(db, [&] { deleteMovement(db, key, true); });
}

TEST_F(DailyCash, AClosingTakesTurnsWithTheWorkstationsWritingTheDayAndTakesACollectionWhole)
{
    using namespace std::chrono_literals;
    // Runs a closing of the general kind on a worker thread with a connection of its own, as a
    // separate workstation would, and hands back the closing number through the future.
    const auto closingOn = [&](QDate day) {
        return std::async(std::launch::async, [this, day] {
            db::Connection own(login);
            return closeCash(own, {.day = day});
        });
    };
    const auto closedIn = [&](int movement) {
        return value("select cierre from cobraments where cobregistre = :m", {{"m", movement}}).toInt();
    };
    db::Connection other(login);

    // Another workstation writes the cash book, and holds the cash lock: the closing waits for it, and then closes
    // the day in one go, without colliding with the lock that the book's writer took and let go after it began.
    const int waited = collectAt(7, monday.addDays(-7), 10);
    {
        // Declared outside the lambda so its statement counter can be compared across two
        // closings. It is used by one thread at a time: the first closing ends before the second
        // is started.
        db::Connection closer(login);
        const auto statementsOfClosing = [&] {
            const qint64 before = closer.statementCount();
            closeCash(closer, {.day = monday.addDays(-7)});
            return closer.statementCount() - before;
        };
        // The cost of a closing that nobody disturbs. It is annulled straight away so that the
        // next one has the same work to do, and the two counts can be compared.
        const qint64 alone = statementsOfClosing();
        annulClosings(db, monday.addDays(-7));

        db::Transaction booking(other);
        other.execute("execute procedure lock_cash");
        auto closing = std::async(std::launch::async, statementsOfClosing);
        // A timeout after 400 ms is the sign that the closing is blocked; a finished one would
        // answer `ready`.
        ASSERT_EQ(closing.wait_for(400ms), std::future_status::timeout) << "it waits for the cash lock";
        booking.commit();
        // A closing that failed and started over would have issued more statements than the
        // undisturbed one.
        EXPECT_EQ(closing.get(), alone) << "it ran once";
        EXPECT_GT(closedIn(waited), 0);
    }

    // Another workstation changes a movement of the day, as a settlement stamps it: the closing waits for it, and
    // once it has committed runs again and closes it.
    const int changed = collectAt(7, monday, 40);
    {
        db::Transaction changing(other);
        // The update is left uncommitted, which keeps the row locked for other connections until
        // `changing` ends.
        other.execute("update cobraments set liqregistre = 0 where cobregistre = :m", {{"m", changed}});
        auto closing = closingOn(monday);
        ASSERT_EQ(closing.wait_for(400ms), std::future_status::timeout) << "it waits for the movement";
        changing.commit();
        const int number = closing.get();
        EXPECT_EQ(closedIn(changed), number);
    }

    // A collection of two movements commits while the closing runs, held up by a movement stored between them that
    // a third workstation is changing and then lets go: the closing takes both movements of the collection or neither.
    const int first = books.charge(Luis, 30);
    const int second = books.charge(Luis, 20);
    const int waiting = books.charge(Marta, 15);
    db::Connection desk(login);
    db::Transaction collection(desk);
    const int one = collect(desk, {Luis, {first}, {Cash, 30}, today});
    // Made on the fixture's connection, outside the open transaction of `desk`, so it is visible
    // at once while `one` and `two` are not. Its place between the two calls puts its row between
    // theirs.
    const int held = books.collect(Marta, {waiting}, 15);
    const int two = collect(desk, {Luis, {second}, {Card, 20}, today});
    db::Transaction holding(other);
    other.execute("update cobraments set liqregistre = 0 where cobregistre = :m", {{"m", held}});
    auto closing = closingOn(today);
    ASSERT_EQ(closing.wait_for(400ms), std::future_status::timeout) << "it waits for the movement held";
    // Must come before the rollback: the collection becomes visible while the closing is stuck
    // halfway. A closing that read on from there could take `two` after having missed `one`.
    collection.commit();
    holding.rollback();
    const int number = closing.get();
    EXPECT_EQ(closedIn(held), number);
    EXPECT_EQ(closedIn(one), closedIn(two));
    // The two rows left are `one` and `two`; `held` and the collections of the earlier days are
    // already closed.
    EXPECT_EQ(count("cobraments where cierre = 0"), 2) << "the collection waits for the next closing";
    closeCash(db, {.day = today});
    EXPECT_EQ(count("cobraments where cierre = 0"), 0);
}
