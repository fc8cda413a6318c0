/*
 * Carries out the database writes behind insurer invoicing: runs, pro-forma conversion, manual
 * documents and their lines, regularisations, collections and the ticks that select lines. Writes
 * other than ticks go through writeInsurer, which takes the insurer's lock inside a retried
 * transaction before doing the work. When only a document's key is given, insurerOfDocument first
 * finds whose lock to take. Work passed to writeInsurer can run more than once, so it must not
 * build on results of a failed attempt. Many updates and deletes carry their preconditions in the
 * where clause, and a count of zero rows becomes a Refusal.
 */
#include "economics/insurers/InsurerOperations.h"

#include "economics/ledger/Ledger.h"
#include "platform/db/Error.h"

namespace economics::insurers {

namespace {

// Counts the first try too: the conflict of the 20th attempt goes to the caller.
constexpr int attemptsOnConflict = 20;

/// Runs `work` as one transaction holding the insurer's lock. What the database refuses comes out as a Refusal.
/// A line that a tick of another workstation changed meanwhile makes the transaction fail as a whole; it is run
/// again then.
void writeInsurer(db::Connection& db, int insurer, const std::function<void()>& work)
{
    // Stops a missing insurer before a transaction is opened; callers that take the key from a
    // form rely on this check.
    refuseIf(insurer <= 0, Refusal::InsurerNeeded);
    writeRetrying(db, [&] {
        // Comes before work() so that the checks in the work and the writes that depend on them
        // all happen with the lock held.
        db.execute("execute procedure lock_insurer(:insurer)", {{"insurer", insurer}});
        work();
    });
}

// Callers evaluate this before writeInsurer opens its transaction, so the document can still
// change or vanish until the lock is held. Their own statements have to allow for that.
int insurerOfDocument(db::Connection& db, int document)
{
    const db::Value insurer = db.selectValue("select trfregistre from tarifes_factures where frmregistre = :document",
                                             {{"document", document}});
    // Key 0 stands for "no document" in this code, so it is refused whatever the query returned.
    refuseIf(insurer.isNull() || document == 0, Refusal::Changed);
    return insurer.toInt();
}

void checkDates(QDate date, QDate due)
{
    // The due date is optional: an invalid one passes, and callers then store the document's date
    // instead. A due date equal to the date is accepted; one day earlier is refused.
    refuseIf(!date.isValid(), Refusal::InvalidDate);
    refuseIf(due.isValid() && due < date, Refusal::DueBeforeDate);
}

}  // namespace

// Returns the first and last document the run made, or nothing when the procedure gives back no
// row.
std::optional<Documents> invoice(db::Connection& db, const Run& run)
{
    checkDates(run.date, run.due);
    std::optional<Documents> made;
    writeInsurer(db, run.insurer, [&] {
        // A failed attempt may already have filled this in; without the reset, a retry that makes
        // nothing would return documents that were rolled back.
        made.reset();
        // Asking for onlyAtEp forces tipus to 1 even when perEpisode is off, so tipus is 0 only
        // when both are off.
        db::Params params{{"data", run.date},
                          {"mutua", run.insurer},
                          {"tipus", run.perEpisode || run.onlyAtEp ? 1 : 0},
                          {"ini", run.from},
                          {"fi", run.to},
                          {"at_ep", run.onlyAtEp ? 1 : 0},
                          {"empregistre", run.company},
                          {"vto", run.due.isValid() ? run.due : run.date}};
        QString sql;
        if (run.proforma) {
            sql = "select factura_ini, factura_fi from genera_facturaspf_mutua(:data, :mutua, :tipus, :ini, :fi, "
                  ":at_ep, :empregistre, :vto)";
        } else {
            // Pro-formas take neither number nor series, so these two are added for invoices only.
            // A negative number is sent as 0.
            params.set("numero", std::max(run.number, 0));
            params.set("serie_m", seriesOf(db, run.company, Kind::Run));
            sql = "select factura_ini, factura_fi from genera_facturas_mutua(:data, :mutua, :tipus, :ini, :fi, "
                  ":at_ep, :numero, :serie_m, :empregistre, :vto)";
        }
        // Selecting from the procedure is what generates the documents, hence a writing select and
        // not a plain one.
        const db::Rows rows = db.selectWriting(sql, params);
        if (!rows.empty())
            made = Documents{rows[0]["factura_ini"].toInt(), rows[0]["factura_fi"].toInt()};
    });
    return made;
}

// Takes no insurer lock, and a key that matches no line changes nothing without being reported.
void tick(db::Connection& db, int line, bool ticked)
{
    db.execute("update visites_tractaments set seleccionar = :ticked where trvregistre = :line",
               {{"ticked", ticked ? 1 : 0}, {"line", line}});
}

// Sets the same tick on many lines in one transaction, so either all the statements take effect or
// none does. An empty list just commits an empty transaction.
void tick(db::Connection& db, const std::vector<int>& lines, bool ticked)
{
    // A run of another workstation that invoices some of the lines meanwhile makes the ticks collide with it; they are
    // set again from the start once it is over, as a single line's tick would be.
    const bool outermost = !db.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            // Declared inside the try so that it is destroyed before the catch runs, and the next
            // attempt starts with a transaction of its own.
            db::Transaction transaction(db);
            // Keys are numbers read from the database; a few hundred go in each statement.
            constexpr size_t perStatement = 500;
            // With 1200 lines this makes three statements, of 500, 500 and 200 keys; the inner
            // bound keeps the last one within the list.
            for (size_t first = 0; first < lines.size(); first += perStatement) {
                QStringList keys;
                for (size_t i = first; i < std::min(lines.size(), first + perStatement); ++i)
                    keys << QString::number(lines[i]);
                db.execute("update visites_tractaments set seleccionar = :ticked where trvregistre in (" +
                               keys.join(',') + ")",
                           {{"ticked", ticked ? 1 : 0}});
            }
            transaction.commit();
            return;
        } catch (const db::Error& error) {
            // Inside a caller's transaction a retry here could not repeat what the caller did
            // before, so the conflict is passed up. Errors other than conflicts are never retried.
            if (!outermost || !error.isConflict() || attempt == attemptsOnConflict)
                throw;
        }
    }
}

// Works on the existing document under its insurer's lock; without a due date, the invoice date
// serves as one.
void convertProforma(db::Connection& db, int document, QDate date, QDate due)
{
    checkDates(date, due);
    writeInsurer(db, insurerOfDocument(db, document), [&] {
        db.execute("execute procedure genera_proforma_a_factura(:document, :data, :vto)",
                   {{"document", document}, {"data", date}, {"vto", due.isValid() ? due : date}});
    });
}

void deleteDocument(db::Connection& db, int document)
{
    writeInsurer(db, insurerOfDocument(db, document), [&] {
        // The document was found before the lock was taken, so zero rows here means that somebody
        // deleted it in between.
        refuseIf(db.execute("delete from tarifes_factures where frmregistre = :document", {{"document", document}}) ==
                     0,
                 Refusal::Changed);
    });
}

void keepOnlyProforma(db::Connection& db, int document)
{
    writeInsurer(db, insurerOfDocument(db, document), [&] {
        // Clears the invoice number and sets the document back to pro-forma. The conditions sit in
        // the update itself, so one that is already a pro-forma, or whose pfranumero is not above
        // 0, matches no row and is refused.
        refuseIf(db.execute("update tarifes_factures set proforma = 1, frmnumero = null, frmnumerotxt = null "
                            "where frmregistre = :document and proforma = 0 and pfranumero > 0",
                            {{"document", document}}) == 0,
                 Refusal::NotAProforma);
    });
}

// Rectifying documents number in a series of their own; every other kind shares the company's
// serie_fra_m. A series left null counts as 0.
int seriesOf(db::Connection& db, int company, Kind kind)
{
    return db
        .selectValue(kind == Kind::Rectifying
                         ? "select coalesce(serie_fre_m, 0) from s_empreses where empregistre = :company"
                         : "select coalesce(serie_fra_m, 0) from s_empreses where empregistre = :company",
                     {{"company", company}})
        .toInt();
}

// Takes no lock, so another workstation can use the number before the document is saved.
// saveManualDocument therefore asks for a number again once it holds the series.
int proposedNumber(db::Connection& db, int company, Kind kind, QDate date)
{
    return db
        .selectValue("select registre from alta_factura_m('DESC', 1, :exercici, :serie)",
                     {{"exercici", date.year()}, {"serie", seriesOf(db, company, kind)}})
        .toInt();
}

// Inserts when the key is 0 and updates otherwise, returning the key in both cases. The number is
// chosen, checked and written under the lock of its series and year.
int saveManualDocument(db::Connection& db, const ManualDocument& document)
{
    checkDates(document.date, document.due);
    // Documents of a run are made by invoice(), so their kind is refused here.
    refuseIf(document.kind != Kind::Manual && document.kind != Kind::Rectifying &&
                 document.kind != Kind::Regularisation,
             Refusal::Changed);
    int key = document.key;
    writeInsurer(db, document.insurer, [&] {
        // An insert in a failed attempt may have set the key; keeping it would send the retry to
        // the update branch for a row that was rolled back.
        key = document.key;
        const int series = seriesOf(db, document.company, document.kind);
        const int year = document.date.year();
        // The series belongs to the company, not the insurer, so documents for different insurers
        // compete for the same numbers and the insurer's lock alone would not keep them apart.
        db.execute("execute procedure lock_series(:serie, :exercici)", {{"serie", series}, {"exercici", year}});
        int number = document.number;
        bool keepsItsNumber = false;
        if (key != 0) {
            // "with lock" holds the row until the transaction ends, which is why the update
            // further down need not check that it found one.
            const db::Row stored = db.selectRow("select frmnumero, serie, exercici from tarifes_factures "
                                                "where frmregistre = :key and tipus between 1 and 3 with lock",
                                                {{"key", key}});
            refuseIf(!stored, Refusal::Changed);
            // Saving number 41 again in the same series and year keeps 41. If the date moves to
            // another year or the kind to another series, a proposed number is replaced by a new
            // one.
            keepsItsNumber = stored["frmnumero"].toInt() == number && stored["serie"].toInt() == series &&
                             stored["exercici"].toInt() == year;
        }
        // A number typed by the user is left as it is and only has to pass the checks below.
        if (document.proposed && !keepsItsNumber)
            number = db.selectValue("select registre from alta_factura_m(null, null, :exercici, :serie)",
                                    {{"exercici", year}, {"serie", series}})
                         .toInt();
        refuseIf(number <= 0, Refusal::NumberOutOfRange);
        // Runs once the number is final, so proposed and typed numbers are tested alike.
        refuseIf(db.selectValue("select insurer_number_used(:key, :number, :exercici, :serie) from rdb$database",
                                {{"key", key}, {"number", number}, {"exercici", year}, {"serie", series}})
                     .toBool(),
                 Refusal::NumberUsed);
        const db::Params values{{"key", key},
                                {"insurer", document.insurer},
                                {"company", document.company},
                                {"kind", int(document.kind)},
                                {"data", document.date},
                                {"vto", document.due.isValid() ? document.due : document.date},
                                {"number", number},
                                {"serie", series},
                                {"manual", document.kind == Kind::Manual ? 1 : 0},
                                {"rectifying", document.kind == Kind::Rectifying ? 1 : 0}};
        if (key == 0) {
            key = db.call("insert into tarifes_factures (trfregistre, empregistre, tipus, frmdata, venciment, "
                          "frmnumero, serie, frmmanual, rectificativa, epiregistre, proforma, pfranumero) "
                          "values (:insurer, :company, :kind, :data, :vto, :number, :serie, :manual, :rectifying, 0, "
                          "0, 0) returning frmregistre",
                          values)[0]
                      .toInt();
        } else {
            db.execute("update tarifes_factures set trfregistre = :insurer, empregistre = :company, tipus = :kind, "
                       "frmdata = :data, venciment = :vto, frmnumero = :number, serie = :serie, frmmanual = :manual, "
                       "rectificativa = :rectifying where frmregistre = :key",
                       values);
            // Its lines go with the document.
            db.execute("update visites_tractaments set trfregistre = :insurer where factura_mutua = :key "
                       "and trfregistre <> :insurer",
                       values);
        }
    });
    return key;
}

// The cut comes after joining: a description of 200 characters and remarks of 100 make 301 with
// the space, so the last 51 characters of the remarks are lost.
QString manualLineText(const QString& description, const QString& remarks)
{
    return (description.trimmed() + ' ' + remarks.trimmed()).left(250);
}

// Saves a line of a manual document, or, when document is 0, a loose concept with its own insurer,
// company and date.
int saveManualLine(db::Connection& db, const ManualLine& line)
{
    int insurer = line.insurer;
    QDate date = line.date;
    // A line on a document takes the document's insurer and date, whatever the caller put in the
    // line.
    if (line.document != 0) {
        const db::Row document = db.selectRow(
            "select trfregistre, frmdata from tarifes_factures where frmregistre = :d and tipus between 1 and 3",
            {{"d", line.document}});
        refuseIf(!document, Refusal::Changed);
        insurer = document["trfregistre"].toInt();
        date = document["frmdata"].toDate();
    }
    // Tested only now because the document's date may have replaced the line's own.
    refuseIf(!date.isValid(), Refusal::InvalidDate);
    int key = line.key;
    writeInsurer(db, insurer, [&] {
        // Undoes the key an insert set in an attempt that failed.
        key = line.key;
        // Read at each save, so the stored text follows the concept chosen now.
        const QString description = db.selectValue("select cofdescripcio from conceptes_factures_m "
                                                   "where cofregistre = :c",
                                                   {{"c", line.conceptKey}})
                                        .toString();
        // The company is written only for a loose concept; on a document it stays null. Remarks
        // are cut to 250 on their own, apart from the cut in the combined text.
        const db::Params values{{"key", key},
                                {"document", line.document},
                                {"insurer", insurer},
                                {"company", line.document == 0 ? db::Value(line.company) : db::Value()},
                                {"data", date},
                                {"concept", line.conceptKey},
                                {"patient", line.patient},
                                {"professional", line.professional},
                                {"units", line.units},
                                {"price", line.price},
                                {"vat", line.vat},
                                {"remarks", line.remarks.left(250)},
                                {"text", manualLineText(description, line.remarks)},
                                {"settles", line.countsForSettlement ? 1 : 0}};
        if (key == 0) {
            // The fixed visregistre 0 and factura_manual 1 mark the line as manual; the update
            // below and deleteManualLine look for exactly these values.
            key = db.call("insert into visites_tractaments (visregistre, factura_mutua, factura_manual, trfregistre, "
                          "concepte_manual_emp, data, cofregistre, pacregistre, prfregistre, unitats, importe_mutua, "
                          "ivaregistre, observacions, texte, aplica_comision_concepto, carregistre, carregistre_mutua, "
                          "mveregistre, hitregistre, envregistre, sesion, cost_material, cost_material_prf, ivaimport, "
                          "honoraris_provisional) "
                          "values (0, :document, 1, :insurer, :company, :data, :concept, :patient, :professional, "
                          ":units, :price, :vat, :remarks, :text, :settles, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) "
                          "returning trvregistre",
                          values)[0]
                      .toInt();
        } else {
            // A manual concept that a run has invoiced, or a line whose document is gone, is no longer this one's.
            refuseIf(db.execute("update visites_tractaments set cofregistre = :concept, pacregistre = :patient, "
                                "prfregistre = :professional, unitats = :units, importe_mutua = :price, "
                                "ivaregistre = :vat, observacions = :remarks, texte = :text, data = :data, "
                                "aplica_comision_concepto = :settles "
                                "where trvregistre = :key and factura_manual = 1 and visregistre = 0 "
                                "and factura_mutua = :document and pfraregistre = 0",
                                values) == 0,
                     Refusal::Changed);
        }
    });
    return key;
}

void deleteManualLine(db::Connection& db, int line)
{
    // Reads the line before locking because its insurer tells which lock to take; the document it
    // was on is remembered for the delete.
    const db::Row row = db.selectRow("select trfregistre, factura_mutua from visites_tractaments "
                                     "where trvregistre = :l and factura_manual = 1 and visregistre = 0",
                                     {{"l", line}});
    refuseIf(!row, Refusal::Changed);
    writeInsurer(db, row["trfregistre"].toInt(), [&] {
        // The line must still be on the document read above. If it was loose (0) and a run has
        // since put it on invoice 812, no row matches and the deletion is refused.
        refuseIf(db.execute("delete from visites_tractaments where trvregistre = :l and pfraregistre = 0 "
                            "and (factura_mutua = 0 or factura_mutua in (select frmregistre from tarifes_factures "
                            "where tipus between 1 and 3)) and factura_mutua = :document",
                            {{"l", line}, {"document", row["factura_mutua"]}}) == 0,
                 Refusal::Changed);
    });
}

// Returns the number the procedure gives back; each attempt assigns it afresh, so no reset is
// needed.
int regularise(db::Connection& db, int document, QDate from)
{
    refuseIf(!from.isValid(), Refusal::InvalidDate);
    int count = 0;
    writeInsurer(db, insurerOfDocument(db, document), [&] {
        count = db.call("execute procedure genera_regularizacion(:document, :desde)",
                        {{"document", document}, {"desde", from}})[0]
                    .toInt();
    });
    return count;
}

// A collection tied to an invoice goes to that invoice's insurer, not the one passed in; with
// invoice 0 the caller's insurer is used.
int saveCollection(db::Connection& db, const InsurerCollection& collection)
{
    refuseIf(!collection.date.isValid(), Refusal::InvalidDate);
    int insurer = collection.insurer;
    if (collection.invoice != 0)
        insurer = insurerOfDocument(db, collection.invoice);
    int key = collection.key;
    writeInsurer(db, insurer, [&] {
        // As in the other saves, a retry must start from the caller's key, not from one inserted
        // and rolled back.
        key = collection.key;
        const db::Params values{{"key", key},
                                {"invoice", collection.invoice},
                                {"insurer", insurer},
                                {"data", QDateTime(collection.date, QTime(0, 0))},
                                {"amount", collection.amount},
                                {"method", collection.method},
                                {"items", collection.byItems ? 1 : 0},
                                {"remarks", collection.remarks}};
        if (key == 0) {
            key = db.call("insert into tarifes_cobraments (frmregistre, trfregistre, cbmdata, total, forma_pago, "
                          "by_items, observacions, conregistre) "
                          "values (:invoice, :insurer, :data, :amount, :method, :items, :remarks, 0) "
                          "returning cbmregistre",
                          values)[0]
                      .toInt();
        } else {
            // Invoice, insurer and by_items are fixed at the insert and not updated here. Passing
            // another invoice than the stored one matches no row and is refused.
            refuseIf(db.execute("update tarifes_cobraments set cbmdata = :data, total = :amount, forma_pago = :method, "
                                "observacions = :remarks where cbmregistre = :key and frmregistre = :invoice",
                                values) == 0,
                     Refusal::Changed);
        }
    });
    return key;
}

void deleteInsurerCollection(db::Connection& db, int collection)
{
    const db::Value insurer =
        db.selectValue("select trfregistre from tarifes_cobraments where cbmregistre = :key", {{"key", collection}});
    // Without a stored insurer there is no lock to take, so the deletion stops here.
    refuseIf(insurer.isNull(), Refusal::Changed);
    writeInsurer(db, insurer.toInt(), [&] {
        refuseIf(db.execute("delete from tarifes_cobraments where cbmregistre = :key", {{"key", collection}}) == 0,
                 Refusal::Changed);
    });
}

void tickForCollection(db::Connection& db, int line, bool ticked)
{
    // A line whose net equals what has been collected owes nothing and is left as it is, whether
    // ticking or unticking.
    db.execute("update visites_tractaments set selec_cobro = :ticked "
               "where trvregistre = :line and neto_mutua <> cobrado_mut",
               {{"ticked", ticked ? 1 : 0}, {"line", line}});
}

void tickAllForCollection(db::Connection& db, int invoice, bool ticked)
{
    // Lines on no invoice hold 0 in factura_mutua; without the test against 0, calling this with
    // invoice 0 would tick all of those still owing.
    db.execute("update visites_tractaments set selec_cobro = :ticked "
               "where factura_mutua = :invoice and factura_mutua <> 0 and neto_mutua <> cobrado_mut",
               {{"ticked", ticked ? 1 : 0}, {"invoice", invoice}});
}

void clearCollectionTicks(db::Connection& db, int invoice)
{
    // Unlike the tick functions this ignores what is owed, so it also clears lines collected in
    // full since they were ticked. Lines without a tick are not rewritten.
    db.execute("update visites_tractaments set selec_cobro = 0 where factura_mutua = :invoice and selec_cobro <> 0",
               {{"invoice", invoice}});
}

// Adds up what is still owed on the ticked lines: nets of 100 and 60 with 0 and 45 collected give
// 115. With nothing ticked the result is 0, not null.
Decimal tickedOwed(db::Connection& db, int invoice)
{
    return db
        .selectValue("select coalesce(sum(neto_mutua - cobrado_mut), 0) from visites_tractaments "
                     "where selec_cobro = 1 and factura_mutua = :invoice",
                     {{"invoice", invoice}})
        .toDecimal();
}

}  // namespace economics::insurers
