/*
 * Gives charges their invoice numbers and takes them away, one invoice at a time or for a whole
 * period. An invoice is no row of its own here: it is the number, date and series written on its
 * charges, with 0 for not invoiced and a negative number for provisional. New numbers come from
 * takeInvoiceNumber, called inside writeLedger so that taking and writing them go together.
 */
#include "economics/ledger/Invoicing.h"

#include "economics/ledger/Counters.h"
#include "economics/ledger/Ledger.h"

#include <set>

namespace economics {

namespace {

// Both days are included. A null :series compares serie with itself and so lets every series
// through. The + 0 keeps Firebird from using an index on serie for this condition.
const QString InPeriod = "fradata between :first_day and :last_day and serie + 0 = coalesce(:series, serie)";

db::Params paramsOf(const InvoicePeriod& period)
{
    return {{"first_day", period.from}, {"last_day", period.to}, {"series", period.series}};
}

// Uses the first charge that still exists, so one deleted meanwhile does not block the rest; 0
// means that none is left.
int patientOfAny(db::Connection& db, const std::vector<int>& charges)
{
    for (const int charge : charges) {
        if (const auto row =
                db.selectRow("select pacregistre from carregs where carregistre = :key", {{"key", charge}}))
            return row[0].toInt();
    }
    return 0;
}

}  // namespace

int issueInvoice(db::Connection& db, const Invoice& request)
{
    const int patient = patientOfAny(db, request.charges);
    if (patient == 0)
        return 0;

    int number = 0;
    writeLedger(db, {patient}, [&] {
        std::vector<int> charges;
        std::set<int> ownSeries;
        // Reads again which charges can be invoiced, now inside writeLedger. Requested charges
        // that no longer qualify, or belong to another patient, are left out; if none remains, the
        // result is 0 and no number is taken.
        for (const db::Row& row : db.select(
                 QString("select carregistre, serie from carregs where pacregistre = :patient and ") + Invoiceable,
                 {{"patient", patient}})) {
            if (std::ranges::count(request.charges, row["carregistre"].toInt()) > 0) {
                charges.push_back(row["carregistre"].toInt());
                ownSeries.insert(row["serie"].toInt());
            }
        }
        if (charges.empty())
            return;
        refuseIf(!request.series && ownSeries.size() > 1, Refusal::MixedSeries);

        const int series = request.series.value_or(*ownSeries.begin());
        number = takeInvoiceNumber(db, request.number, request.date.year(), series, request.fillGaps);
        // Checked after taking the number because, unless a particular one was requested, it is
        // not known before.
        refuseIf(!Counter::read(db, Counter::Invoices).allows(number), Refusal::NumberOutOfRange);
        // The ordering prefers the charge's present company if it also owns the series; if no
        // company owns it, the coalesce keeps the present one.
        for (const int charge : charges) {
            // A charge that changes series is issued by the company that owns the new one.
            db.execute("update carregs c set fraregistre = :number, fradata = :issued, serie = :series, empregistre = "
                       "coalesce((select first 1 empregistre from s_empreses where serie_fra = :series "
                       "order by iif(empregistre = c.empregistre, 0, 1)), empregistre) where carregistre = :charge",
                       {{"number", number}, {"issued", request.date}, {"series", series}, {"charge", charge}});
        }
    });
    return number;
}

void cancelInvoice(db::Connection& db, int charge)
{
    writeLedger(db, {patientOfCharge(db, charge)}, [&] {
        const db::Row invoice =
            db.selectRow("select fraregistre, serie, exercici from carregs where carregistre = :charge and estat = 1",
                         {{"charge", charge}});
        refuseIf(!invoice, Refusal::Changed);
        // Clears every charge that shares the number, series and year, not just the one given. The
        // values are bound by position, so the columns selected above must keep the order of these
        // conditions.
        db.execute("update carregs set fraregistre = 0 where fraregistre = :number and serie = :series "
                   "and exercici = :year",
                   db::Params::inOrder(invoice.values()));
    });
}

void cancelInvoices(db::Connection& db, const InvoicePeriod& period)
{
    // Provisional invoices are cancelled too, since their negative numbers also differ from 0.
    db.execute("update carregs set fraregistre = 0 where estat in (1, 4) and fraregistre <> 0 and " + InPeriod,
               paramsOf(period));
}

void renumberProvisional(db::Connection& db, const InvoicePeriod& period)
{
    // Numbers follow the invoice date and then the key, not the provisional number: if -3 is dated
    // before -1, it gets its number first.
    for (const db::Row& row : db.select("select carregistre, pacregistre, serie, exercici from carregs "
                                        "where fraregistre < 0 and " +
                                            InPeriod + " order by fradata, carregistre",
                                        paramsOf(period))) {
        writeLedger(db, {row["pacregistre"].toInt()}, [&] {
            // Tests for a negative number again, because the list was read before this writeLedger
            // call and the charge may have been numbered or cancelled since.
            db.execute("update carregs set fraregistre = :number where carregistre = :charge and fraregistre < 0",
                       {{"number", takeInvoiceNumber(db, 0, row["exercici"].toInt(), row["serie"].toInt())},
                        {"charge", row["carregistre"]}});
        });
    }
}

}  // namespace economics
