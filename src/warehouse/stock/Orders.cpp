/*
 * Writes the changes of purchase and internal orders through one set of functions, with SQL
 * templates filled in from an OrderRules. Every operation runs inside retryingConflicts and locks
 * the order's header before it writes, so the header row serialises the work on one order and its
 * lines. Marks kept in the lines (seleccio, seleccio_unitats, seleccio_preu) carry the user's
 * choice from markLine and setMarkedUnits to moveMarked, which turns them into receipts or exits.
 * Where articles are locked too, that comes after the order; keep that sequence, or two documents
 * can block each other. The situation number in the header decides which operations are accepted.
 */
#include "warehouse/stock/Orders.h"

#include "platform/db/Error.h"
#include "warehouse/Refusal.h"
#include "warehouse/stock/Retrying.h"

namespace warehouse {

// The values are positional and must follow the field order of OrderRules: header, lines and
// moves, each with its columns, then the purchase flag. All but the flag are strings, so a swapped
// pair still compiles and shows up only in the SQL.
const OrderRules purchases{
    "m_comandespro", "cprregistre",  "cpr",         "m_comandespro_l", "cprlregistre",        "cprl",
    "m_entrades",    "entrregistre", "entrunitats", "entrdata",        "entmotiu_variacions", true};
// The final false selects the internal branches: no price, discount or document, and rows written
// to m_sortides.
const OrderRules internalOrders{
    "m_comandesint", "cinregistre", "cin",        "m_comandesint_l", "cinlregistre",        "cinl",
    "m_sortides",    "sorregistre", "sorunitats", "sordata",         "sormotiu_variacions", false};

namespace {

/// The statement with the rules' names put in: {header}, {key}, {p} (the header's prefix), {lines}, {lineKey}, {l}
/// (the lines' prefix), {moves}, {moveKey}, {units}, {date}, {reason}.
QString sql(const OrderRules& rules, QString text)
{
    // The closing brace is part of each marker, so {l} does not match inside {lines} or {lineKey}.
    const std::pair<const char*, const char*> names[]{
        {"{header}", rules.header}, {"{key}", rules.key},           {"{p}", rules.prefix},
        {"{lines}", rules.lines},   {"{lineKey}", rules.lineKey},   {"{l}", rules.linePrefix},
        {"{moves}", rules.moves},   {"{moveKey}", rules.moveKey},   {"{units}", rules.moveUnits},
        {"{date}", rules.moveDate}, {"{reason}", rules.moveReason},
    };
    // No name contains a brace, so a replaced name is never replaced again and the sequence does
    // not matter. With purchases, "select {p}situacio from {header}" becomes "select cprsituacio
    // from m_comandespro".
    for (const auto& [marker, name] : names)
        text.replace(marker, name);
    return text;
}

// What the header said at the moment it was locked. It describes the order for as long as that
// lock is held, so it must not be kept for a later operation.
struct OrderState {
    int situation = 0;
    bool needsAuthorisation = false;
    bool authorised = false;
};

/// Locks the order and reads its situation; refused when it is gone.
OrderState lockOrder(db::Connection& db, const OrderRules& rules, int order)
{
    // The lock lasts until the transaction ends, so the situation checked by the caller cannot
    // change before the caller's own updates.
    const db::Rows rows = db.select(sql(rules, "select {p}situacio, {p}autoritzable, {p}autoritzacio from {header} "
                                               "where {key} = :order with lock"),
                                    {{"order", order}});
    refuseIf(rows.empty(), Refusal::Changed);
    // Both flags count as set only when the column holds exactly 1.
    return {rows[0][0].toInt(), rows[0][1].toInt() == 1, rows[0][2].toInt() == 1};
}

// Finds the order a line belongs to, so that callers who know just the line can lock the header.
// It takes no lock itself; a line that has disappeared is refused as Changed.
int orderOfLine(db::Connection& db, const OrderRules& rules, int line)
{
    const db::Value order =
        db.selectValue(sql(rules, "select {key} from {lines} where {lineKey} = :line"), {{"line", line}});
    refuseIf(order.isNull(), Refusal::Changed);
    return order.toInt();
}

// Takes the state returned by lockOrder, not an order key, so the check rests on values read under
// the lock.
void requireMovements(const OrderState& state)
{
    refuseIf(!takesMovements(state.situation, state.needsAuthorisation), Refusal::WrongSituation);
}

/// Locks the articles of the order's lines, marked or of that movement, in key order, as a direct document does its
/// own: a receipt or an exit changes their stock and cost, which another workstation's document may be changing.
void lockArticles(db::Connection& db, const OrderRules& rules, const QString& lines, const db::Params& params)
{
    // The condition is joined into the template before sql() runs, so it may use the markers
    // itself; its values travel in params. Distinct avoids locking an article twice when several
    // lines share it, and the fixed order keeps two documents with common articles from waiting
    // for each other in a circle.
    for (const db::Row& article :
         db.select(sql(rules, "select distinct artregistre from {lines} where " + lines + " order by 1"), params))
        db.select("select artregistre from m_articles where artregistre = :article with lock",
                  {{"article", article[0]}});
}

}  // namespace

bool takesMovements(int situation, bool needsAuthorisation)
{
    // Situation 0 passes without the flag and fails with it; 3, 4 and 5 pass whatever the flag
    // says; 1, 2, 6 and above fail.
    return (situation == 0 && !needsAuthorisation) || (situation >= 3 && situation <= 5);
}

// Resolves the line to its order, locks that order and checks its situation before touching the
// line. Unmarking goes through the same check, so it is refused too in an order that takes no
// movements.
void markLine(db::Connection& db, const OrderRules& rules, int line, bool marked)
{
    retryingConflicts(db, [&] {
        requireMovements(lockOrder(db, rules, orderOfLine(db, rules, line)));
        if (marked) {
            // A line with nothing pending stays unmarked.
            db.execute(sql(rules, rules.purchase
                                      ? "update {lines} set seleccio = 1, seleccio_unitats = {l}unitatspendents, "
                                        "seleccio_preu = {l}preunet, seleccion_motiu_variacions = null "
                                        "where {lineKey} = :line and {l}unitatspendents > 0"
                                      : "update {lines} set seleccio = 1, seleccio_unitats = {l}unitatspendents, "
                                        "seleccion_motiu_variacions = null "
                                        "where {lineKey} = :line and {l}unitatspendents > 0"),
                       {{"line", line}});
        } else {
            // The units and price of the old mark stay in the row; marking again overwrites them
            // with the current pending units and, on a purchase, the net price.
            db.execute(sql(rules, "update {lines} set seleccio = 0, seleccion_motiu_variacions = null "
                                  "where {lineKey} = :line"),
                       {{"line", line}});
        }
    });
}

// The units are stored as given: the comparison with what is pending is made later, by moveMarked.
// A net price passed for an internal order is ignored.
void setMarkedUnits(db::Connection& db, const OrderRules& rules, int line, Decimal units,
                    std::optional<Decimal> netPrice, const QString& reason)
{
    // An empty reason is stored as null, which also clears a reason set before.
    db::Params values{{"line", line}, {"units", units}, {"reason", reason.isEmpty() ? db::Value() : reason}};
    QString text = "update {lines} set seleccio_unitats = :units, seleccion_motiu_variacions = :reason";
    // The column and its value are added together, so the text never names :price without a value
    // for it. Without a net price the marked one stays.
    if (rules.purchase && netPrice) {
        text += ", seleccio_preu = :price";
        values.set("price", *netPrice);
    }
    // Under the order's lock, like every change of its lines, so that it waits for a receipt or an exit that is
    // taking the line rather than colliding with it.
    retryingConflicts(db, [&] {
        lockOrder(db, rules, orderOfLine(db, rules, line));
        // The seleccio condition makes this a no-op when the line was unmarked or moved while this
        // call waited for the lock.
        db.execute(sql(rules, text + " where {lineKey} = :line and seleccio = 1"), values);
    });
}

// Checks and writes line by line under the locks of the order and its articles. The checks use the
// units stored in the marks, not anything the caller passes, so the caller supplies just the date,
// document and user.
std::vector<int> moveMarked(db::Connection& db, const OrderRules& rules, int order, const Movement& movement)
{
    return retryingConflicts(db, [&] {
        requireMovements(lockOrder(db, rules, order));
        lockArticles(db, rules, "{key} = :order and seleccio = 1", {{"order", order}});
        // The loop below reads these columns by position. Positions 0 to 3 (key, line number,
        // marked units, pending units) are common to both queries; from 4 on they differ, so a
        // column added to one must keep the first four in place.
        const db::Rows marked = db.select(
            sql(rules, rules.purchase
                           ? "select cprlregistre, cprllinia, seleccio_unitats, cprlunitatspendents, seleccio_preu, "
                             "cprlpreunet, cprlpreu, cprldte, seleccion_motiu_variacions from m_comandespro_l "
                             "where cprregistre = :order and seleccio = 1 order by ordre, cprllinia"
                           : "select cinlregistre, cinllinia, seleccio_unitats, cinlunitatspendents, "
                             "seleccion_motiu_variacions from m_comandesint_l "
                             "where cinregistre = :order and seleccio = 1 order by cinllinia"),
            {{"order", order}});
        refuseIf(marked.empty(), Refusal::NothingMarked);
        // Created inside the block, so a repeated attempt starts with an empty list and returns no
        // keys of rows from the attempt before.
        std::vector<int> written;
        for (const db::Row& line : marked) {
            const Decimal units = line[2].toDecimal();
            // Marked units must be above zero and at most the pending ones: with 5 pending, 5
            // passes while 6, 0 and -1 are refused. Pending units may have dropped since the line
            // was marked, which is why they are compared here.
            refuseIf(units > line[3].toDecimal() || units <= Decimal(), Refusal::AbovePending, line[1].toString());
            db::Params values{{"line", line[0]}, {"date", movement.date}, {"units", units}, {"user", movement.user}};
            if (rules.purchase) {
                // A line with price 10, discount 10 and net price 9 that is still marked at 9 is
                // written as price 10, discount 10 and no reason. Marked at 8, it is written as
                // price 8, discount 0 and the reason, because the typed price is already net and a
                // discount would be taken off twice.
                const bool repriced = line[4].toDecimal() != line[5].toDecimal();
                values.set("price", repriced ? line[4] : line[6])
                    .set("discount", repriced ? db::Value(0) : line[7])
                    .set("reason", repriced ? line[8] : db::Value())
                    .set("document", movement.document);
                written.push_back(
                    db.call("insert into m_entrades (cprlregistre, entrdata, entrunitats, entrpreu, entrdte, "
                            "entmotiu_variacions, entdocument, usrregistre) "
                            "values (:line, :date, :units, :price, :discount, :reason, :document, :user) "
                            "returning entrregistre",
                            values)[0]
                        .toInt());
            } else {
                // In the internal query position 4 is the reason, not a price.
                values.set("reason", line[4]);
                written.push_back(db.call("insert into m_sortides (cinlregistre, sordata, sorunitats, "
                                          "sormotiu_variacions, usrregistre) "
                                          "values (:line, :date, :units, :reason, :user) returning sorregistre",
                                          values)[0]
                                      .toInt());
            }
            // Without this the next call would take the same line again with the old units.
            db.execute(sql(rules, "update {lines} set seleccio = 0, seleccion_motiu_variacions = null "
                                  "where {lineKey} = :line"),
                       {{"line", line[0]}});
        }
        return written;
    });
}

// Reads the movement once without a lock to learn its order, then locks the order, the articles
// and finally the movement itself, the same order-then-articles sequence as moveMarked.
int reverseMovement(db::Connection& db, const OrderRules& rules, int movement, QDate today, int user)
{
    return retryingConflicts(db, [&] {
        const db::Rows rows =
            db.select(sql(rules, "select {key}, {units}, anulacio, {date} from {moves} where {moveKey} = :move"),
                      {{"move", movement}});
        refuseIf(rows.empty(), Refusal::Changed);
        const OrderState state = lockOrder(db, rules, rows[0][0].toInt());
        // Situations 7, 8 and 9, set by cancelPending and annul, are closed to reversals.
        // Everything up to 6 is accepted, a wider range than takesMovements allows.
        refuseIf(state.situation > 6, Refusal::WrongSituation);
        lockArticles(db, rules, "{lineKey} = (select {lineKey} from {moves} where {moveKey} = :move)",
                     {{"move", movement}});
        // Read again now that the order is locked: another workstation may have reversed it meanwhile.
        const db::Row again =
            db.selectRow(sql(rules, "select {units}, anulacio from {moves} where {moveKey} = :move with lock"),
                         {{"move", movement}});
        // A non-zero anulacio means the row is already linked to another one; units of zero or
        // below mark a row that is itself a reversal.
        refuseIf(again[1].toInt() != 0 || again[0].toDecimal() <= Decimal(), Refusal::AlreadyReversed);
        const QString reason = QString(rules.purchase ? "Anula entrada del %1" : "Anula salida del %1")
                                   .arg(rows[0][3].toDate().toString("dd/MM/yyyy"));
        // The insert hands over the reversed movement's key, the order, the date, the reason and
        // the user. It names neither units nor line, so those are not set by this statement.
        const int reversal =
            db.call(
                  sql(rules, "insert into {moves} (anulacio, {key}, {date}, {reason}, usrregistre) "
                             "values (:move, :order, :today, :reason, :user) returning {moveKey}"),
                  {{"move", movement}, {"order", rows[0][0]}, {"today", today}, {"reason", reason}, {"user", user}})[0]
                .toInt();
        return reversal;
    });
}

void cancelPending(db::Connection& db, const OrderRules& rules, int order)
{
    retryingConflicts(db, [&] {
        const OrderState state = lockOrder(db, rules, order);
        requireMovements(state);
        const db::Params key{{"order", order}};
        // Adds the pending units to those cancelled before: 1 cancelled and 4 pending gives 5
        // cancelled. Lines with nothing pending are left alone.
        db.execute(sql(rules, "update {lines} set {l}unitatscancelades = {l}unitatscancelades + {l}unitatspendents, "
                              "seleccio = 0 where {key} = :order and {l}unitatspendents > 0"),
                   key);
        // Looks at all the lines of the order, including those with nothing pending. One line with
        // served units is enough for 7; an order with none served becomes 8.
        const bool anyServed =
            db.exists(sql(rules, "select 1 from {lines} where {key} = :order and {l}unitatsservides <> 0"), key);
        db.execute(sql(rules, "update {header} set {p}situacio = :situation where {key} = :order"),
                   db::Params(key).set("situation", anyServed ? 7 : 8));
    });
}

// Moves situation 0 to 3, where takesMovements accepts the order. The authorisation flag is not
// looked at, so an order in 0 that needs none is accepted as well.
void authorise(db::Connection& db, const OrderRules& rules, int order, int user, QDate today)
{
    retryingConflicts(db, [&] {
        refuseIf(lockOrder(db, rules, order).situation != 0, Refusal::WrongSituation);
        db.execute(sql(rules, "update {header} set {p}situacio = 3, {p}autoritzable = 0, {p}autoritzacio = 1, "
                              "{p}autoritzacio_usr = :user, {p}autoritzaciodata = :today where {key} = :order"),
                   {{"order", order}, {"user", user}, {"today", QDateTime(today, QTime(0, 0))}});
    });
}

// Situations 4 and 5 are refused here although they take movements.
void deauthorise(db::Connection& db, const OrderRules& rules, int order)
{
    retryingConflicts(db, [&] {
        const int situation = lockOrder(db, rules, order).situation;
        refuseIf(situation != 0 && situation != 3, Refusal::WrongSituation);
        const db::Params key{{"order", order}};
        // The marks have to go now: once the header is in situation 0 with the flag set, markLine
        // refuses the order and could not remove them.
        db.execute(sql(rules, "update {lines} set seleccio = 0 where {key} = :order"), key);
        db.execute(sql(rules, "update {header} set {p}situacio = 0, {p}autoritzable = 1, {p}cancelacio = 0, "
                              "{p}autoritzacio = 0 where {key} = :order"),
                   key);
    });
}

// Accepts the same situations as deauthorise but ends in 9, which every situation check in these
// functions refuses, so nothing here brings the order back.
void annul(db::Connection& db, const OrderRules& rules, int order, int user, QDate today, const QString& reason)
{
    retryingConflicts(db, [&] {
        const int situation = lockOrder(db, rules, order).situation;
        refuseIf(situation != 0 && situation != 3, Refusal::WrongSituation);
        const db::Params values{
            {"order", order}, {"user", user}, {"today", QDateTime(today, QTime(0, 0))}, {"reason", reason}};
        db.execute(sql(rules, "update {lines} set seleccio = 0 where {key} = :order"), values);
        db.execute(sql(rules, "update {header} set {p}situacio = 9, {p}autoritzable = 0, {p}cancelacio = 1, "
                              "{p}cancelacio_usr = :user, {p}cancelaciodata = :today, {p}cancelaciomotiu = :reason "
                              "where {key} = :order"),
                   values);
    });
}

}  // namespace warehouse
