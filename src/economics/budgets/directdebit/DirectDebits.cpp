/*
 * Turns the instalments of a date range into invoices grouped under one direct debit file, and can
 * undo such a run or read it back for writing to disk. The functions that write run inside
 * writeBudget and take their locks before changing anything; checkPresenter and
 * readDirectDebitFile only read. The row in arxius_domiciliacions ties a run together: its key is
 * handed to each invoice, is returned to the caller, and is what deleteRun and readDirectDebitFile
 * start from. Refusals leave as exceptions, so a caller needs something like economics::attempt
 * around the writing functions.
 */
#include "economics/budgets/directdebit/DirectDebits.h"

#include "core/routines/Validation.h"
#include "economics/budgets/records/Writing.h"
#include "economics/ledger/Refusal.h"

#include <algorithm>
#include <set>

namespace economics::budgets {

// Tests the company before the account, so when both are incomplete only Presenter is reported.
// With a valid NIF and name but a BIC of blanks, the loop gives Bank, whose value 99 is the
// message number that the window shows.
std::optional<PresenterProblem> checkPresenter(db::Connection& db, int bank)
{
    const db::Row row =
        db.selectRow("select nif, nom, sufijo, bic, iban from wbancs_sepa where banregistre = :bank", {{"bank", bank}});
    if (!ValidaNIF(row["nif"].toString()) || row["nom"].toString().trimmed().isEmpty())
        return PresenterProblem::Presenter;
    for (const char* column : {"sufijo", "bic", "iban"})
        if (row[column].toString().trimmed().isEmpty())
            return PresenterProblem::Bank;
    return std::nullopt;
}

// Callers must have settled the range and the bank beforehand. Whatever is thrown inside the
// lambda abandons the whole run, including the file row.
int invoiceInstalments(db::Connection& db, const Run& run)
{
    int file = 0;
    writeBudget(db, [&] {
        // The bank needs at least one active payment method with deposito '2'; this is asked
        // first, before any patient is locked.
        refuseIf(!db.exists("select 1 from formas_pago where banregistre = :bank and deposito = '2' "
                            "and coalesce(inactiva, 0) = 0",
                            {{"bank", run.bank}}),
                 Refusal::NoDirectDebitMethod);
        const db::Params range{{"first_day", run.from}, {"last_day", run.to}};
        const db::Rows rows = db.select("select quoregistre, preregistre, pacregistre, total from "
                                        "direct_debit_forecast(:first_day, :last_day) where dom_error = 0",
                                        range);
        // The set both removes duplicates and sorts: rows for patients 30, 12 and 30 lock 12 and
        // then 30. Two runs that share patients therefore wait for each other instead of
        // deadlocking.
        std::set<int> patients;
        for (const db::Row& row : rows)
            patients.insert(row["pacregistre"].toInt());
        for (const int patient : patients)  // in key order, as every writer of the ledger
            db.execute("execute procedure lock_patient(:patient)", {{"patient", patient}});
        // The file row comes before the invoices because each call below needs its key.
        file = db.call("insert into arxius_domiciliacions (banregistre, fecha, fecha_cargo) "
                       "values (:bank, :today, :charge_date) returning arxregistre",
                       {{"bank", run.bank}, {"today", run.today}, {"charge_date", run.chargeDate}})[0]
                   .toInt();
        // Counts receipts, not amounts: the comparison is evaluated before the addition, so
        // results of 501, 0 and 502 count as 2. A zero is an instalment that was not invoiced, and
        // it does not stop the others.
        int invoiced = 0;
        for (const db::Row& row : rows) {
            // Read again inside the run: another workstation may have invoiced it, or the budget changed state.
            invoiced += db.call("execute procedure genera_factura_pre(:patient, :charge_date, :total, :budget, "
                                ":instalment, :file)",
                                {{"patient", row["pacregistre"]},
                                 {"charge_date", run.chargeDate},
                                 {"total", row["total"]},
                                 {"budget", row["preregistre"]},
                                 {"instalment", row["quoregistre"]},
                                 {"file", file}})[0]
                            .toInt() != 0;
        }
        // Must be thrown from inside the lambda: the file row already exists here, and only a
        // failed transaction takes it away again.
        if (invoiced == 0)
            throw Refusal(Refusal::NoReceipts);
    });
    return file;
}

// The patients are collected through the file's instalments, so this has to happen before the
// delete releases them. They are locked in ascending key order, as in invoiceInstalments.
void deleteRun(db::Connection& db, int file)
{
    writeBudget(db, [&] {
        std::vector<int> patients;
        for (const db::Row& row : db.select("select distinct p.pacregistre from pressupostos_quotes q "
                                            "join pressupostos p on p.preregistre = q.preregistre "
                                            "where q.arxregistre = :file order by 1",
                                            {{"file", file}}))
            patients.push_back(row[0].toInt());
        for (const int patient : patients)
            db.execute("execute procedure lock_patient(:patient)", {{"patient", patient}});
        // No row deleted means that the file is already gone, for instance because another
        // workstation undid it, or that the key was 0, which the condition excludes.
        refuseIf(db.execute("delete from arxius_domiciliacions where arxregistre = :file and arxregistre <> 0",
                            {{"file", file}}) == 0,
                 Refusal::Changed);
    });
}

// Only normalises and cuts to length; the validity of document and IBAN is checked by the window
// before it calls. For the IBAN, simplified() first turns tabs and line breaks into spaces, so
// that remove(' ') takes them all: "es12 3456" with a tab before "78" is stored as "ES12345678".
void completeDebtor(db::Connection& db, int budget, const QString& holder, const QString& document, const QString& iban)
{
    writeBudget(db, [&] {
        lockBudget(db, budget);
        db.execute("update pressupostos set dom_titular = :holder, dom_dni = :document, dom_iban = :iban "
                   "where preregistre = :budget",
                   {{"holder", holder.trimmed().left(150)},
                    {"document", document.trimmed().toUpper().left(14)},
                    {"iban", iban.simplified().remove(' ').toUpper().left(40)},
                    {"budget", budget}});
    });
}

// The creditor is left-joined, so a file is still read when its bank has no row there.
DirectDebitFile readDirectDebitFile(db::Connection& db, int file)
{
    DirectDebitFile result;
    const db::Row row = db.selectRow("select a.arxregistre, a.nom_arxiu, a.ordre, a.fecha_cargo, a.numrebuts, "
                                     "a.total, b.nif, b.nom, b.sufijo, b.bic, b.iban, coalesce(b.pais, 'ES') pais, "
                                     "b.adreca from arxius_domiciliacions a "
                                     "left join wbancs_sepa b on b.banregistre = a.banregistre "
                                     "where a.arxregistre = :file",
                                     {{"file", file}});
    result.key = row["arxregistre"].toInt();
    // Order 3 gives "_03" and 12 gives "_12"; padding never cuts, so 100 would give "_100".
    result.name = row["nom_arxiu"].toString() + "_" + QString::number(row["ordre"].toInt()).rightJustified(2, '0');
    result.chargeDate = row["fecha_cargo"].toDate();
    result.creditorNif = row["nif"].toString();
    result.creditorName = row["nom"].toString();
    result.suffix = row["sufijo"].toString();
    result.bic = row["bic"].toString();
    result.iban = row["iban"].toString();
    result.country = row["pais"].toString();
    result.address = row["adreca"].toString();
    // Count and total are the figures stored with the file, not sums over the receipts read below.
    result.count = row["numrebuts"].toInt();
    result.total = row["total"].toDecimal();
    // Each receipt is filled by position, so the list must follow the order of Receipt's members.
    // Instalment 1234 gets the reference "000001234". Invoices are joined only for sorting by
    // their code.
    for (const db::Row& receipt : db.select("select q.quoregistre, q.total, p.prenumero_txt, d.titular, "
                                            "d.dni, d.adreca, d.cp, d.poblacion, d.provincia, d.iban, d.bic "
                                            "from pressupostos_quotes q "
                                            "join pressupostos p on p.preregistre = q.preregistre "
                                            "join wpressupostos_sepa d on d.preregistre = q.preregistre "
                                            "left join carregs c on c.carregistre = q.carregistre "
                                            "where q.arxregistre = :file and q.arxregistre <> 0 "
                                            "order by c.codi, q.quoregistre",
                                            {{"file", file}}))
        result.receipts.push_back(
            {receipt["quoregistre"].toInt(), QString::number(receipt["quoregistre"].toInt()).rightJustified(9, '0'),
             receipt["total"].toDecimal(), receipt["prenumero_txt"].toString(), receipt["titular"].toString(),
             receipt["dni"].toString(), receipt["adreca"].toString(), receipt["cp"].toString(),
             receipt["poblacion"].toString(), receipt["provincia"].toString(), receipt["iban"].toString(),
             receipt["bic"].toString()});
    return result;
}

// Returns a reference so that the wiring can assign the writer through the call. Nothing here
// deletes it; whoever provides it keeps it alive.
DirectDebitWriter*& directDebitWriter()
{
    static DirectDebitWriter* writer = nullptr;
    return writer;
}

}  // namespace economics::budgets
