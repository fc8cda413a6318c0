/*
 * Lists a period's charges, selects those that fit under given ceilings and groups them into
 * planned invoices, leaving it to the caller to issue them. The order of periodCharges() matters,
 * because preselect() fills the ceilings in that order. The selected flag links the steps: the
 * caller may change it before planInvoices(), which drops every charge without it.
 */
#include "economics/invoicing/PeriodInvoicing.h"

#include "platform/db/Connection.h"

#include <map>

namespace economics {

namespace {

const char* const ByChargeDate = R"(
    select c.*, (select max(cobdata) from wcobcata_carrec w where w.carregistre = c.carregistre) last_collection
    from carregs c where c.cardata between :first_day and :last_day)";

// Here last_collection is the latest collection inside the period, while ByChargeDate takes the
// latest of all. For a March period and a charge collected on 10 March and 5 April, this gives 10
// March and the other 5 April. A collection whose charge is not found yields nulls, which the
// total <> 0 test in Listed drops.
const char* const ByCollectionDate = R"(
    select c.*, w.last_collection
    from (select carregistre, max(cobdata) last_collection from wcobcata_carrec
          where cobdata between :first_day and :last_day group by carregistre) w
    left join carregs c on c.carregistre = w.carregistre)";

// A null :series or :professional compares the column with itself and so filters nothing, except
// rows where that column is null. The + 0 keeps Firebird from using an index on the column, and
// the casts give a type to parameters that are not compared with a column. The invoice code is
// null as long as %3 holds, so an empty code means not yet invoiced.
const char* const Listed = R"(
    select c.carregistre, c.pacregistre, c.serie, c.total, c.total_cobrat, c.cardata, c.last_collection,
           iif(%3, null, c.codi) invoice, p.pachistorian, p.pacnomcomplert, f.prfnomcomplert,
           (select pagaments from donem_fp_carrec(c.carregistre)) methods
    from (%1) c
    left join s_pacients p on p.pacregistre = c.pacregistre
    left join s_professionals f on f.prfregistre = c.prfregistre
    where c.total <> 0 and c.mutua = 0 and c.fraregistre + 0 >= 0 and c.serie + 0 = coalesce(:series, c.serie)
      and c.prfregistre + 0 = coalesce(:professional, c.prfregistre)
      and (c.pendent_cobrar = 0 or cast(:collected as integer) = 0)
      and (%3 or cast(:hide_invoiced as integer) = 0)
      and (cast(:method as integer) is null
           or exists(select 1 from cobraments_carregs l left join cobraments m on m.cobregistre = l.cobregistre
                     where l.carregistre = c.carregistre and m.forma_pago + 0 = :method))
    order by %2)";

}  // namespace

std::vector<PeriodCharge> periodCharges(db::Connection& db, const PeriodFilter& filter)
{
    // The three-argument arg() replaces all the markers in one pass, so a marker inside an
    // inserted text would not be replaced in turn.
    const QString sql =
        filter.byCollectionDate
            ? QString(Listed).arg(ByCollectionDate, "c.carregistre", Invoiceable)
            : QString(Listed).arg(ByChargeDate, "p.pacnomcomplert, c.cardata, c.carregistre", Invoiceable);
    std::vector<PeriodCharge> charges;
    // Filtering by collection date implies fully collected charges, even if onlyCollected is
    // false.
    for (const db::Row& row : db.select(sql, {{"first_day", filter.period.from},
                                              {"last_day", filter.period.to},
                                              {"series", filter.period.series},
                                              {"professional", filter.professional},
                                              {"collected", filter.onlyCollected || filter.byCollectionDate},
                                              {"hide_invoiced", filter.hideInvoiced},
                                              {"method", filter.method}})) {
        charges.push_back({.charge = row["carregistre"].toInt(),
                           .patient = row["pacregistre"].toInt(),
                           .series = row["serie"].toInt(),
                           .total = row["total"].toDecimal(),
                           .collected = row["total_cobrat"].toDecimal(),
                           .date = row["cardata"].toDate(),
                           .lastCollection = row["last_collection"].toDate(),
                           .invoice = row["invoice"].toString(),
                           .history = row["pachistorian"].toInt(),
                           .patientName = row["pacnomcomplert"].toString(),
                           .professionalName = row["prfnomcomplert"].toString(),
                           .methods = row["methods"].toString()});
    }
    return charges;
}

Decimal invoicedInPeriod(db::Connection& db, const InvoicePeriod& period)
{
    return db
        .selectValue(
            "select sum(total) from carregs where estat in (1, 4) and fradata between :first_day and :last_day "
            "and serie + 0 = coalesce(:series, serie)",
            {{"first_day", period.from}, {"last_day", period.to}, {"series", period.series}})
        .toDecimal();
}

void preselect(std::vector<PeriodCharge>& charges, const Ceilings& ceilings)
{
    Decimal total;
    std::map<int, Decimal> ofPatient;
    for (PeriodCharge& charge : charges) {
        // A charge that does not fit is passed over and later ones are still tried: with 100 per
        // patient, charges of 60, 50 and 40 select the 60 and the 40. An accepted credit lowers
        // both sums and makes room for later charges.
        charge.selected = charge.invoice.isEmpty() && (charge.total > 0 || (charge.total < 0 && ceilings.credits)) &&
                          total + charge.total <= ceilings.total &&
                          ofPatient[charge.patient] + charge.total <= ceilings.perPatient;
        if (charge.selected) {
            total += charge.total;
            ofPatient[charge.patient] += charge.total;
        }
    }
}

std::vector<Invoice> planInvoices(std::vector<PeriodCharge> charges, const InvoicingRun& run)
{
    const auto ownDate = [&](const PeriodCharge& charge) {
        const bool byCollection = run.dateOf == InvoicingRun::Collection && charge.lastCollection.isValid();
        return byCollection ? charge.lastCollection : charge.date;
    };
    // Serves both as sort key and as group key. A series given for the run replaces the charges'
    // own, so a patient's charges of series 1 and 2 make one invoice; without it they make two.
    const auto invoiceOf = [&](const PeriodCharge& charge) {
        return run.perPatient ? std::tuple(charge.history, charge.patient, run.series.value_or(charge.series))
                              : std::tuple(charge.charge, 0, 0);
    };
    std::erase_if(charges, [](const PeriodCharge& charge) { return !charge.selected; });
    std::ranges::stable_sort(charges, {}, [&](const PeriodCharge& c) { return std::pair(invoiceOf(c), ownDate(c)); });

    std::vector<Invoice> invoices;
    for (size_t i = 0; i < charges.size(); ++i) {
        // Comparing neighbours is enough because the sort has put equal keys together. The first
        // charge of a group is its earliest, so charges of 5 and 20 March share an invoice dated 5
        // March unless a date is given.
        if (i == 0 || invoiceOf(charges[i]) != invoiceOf(charges[i - 1]))
            invoices.push_back({.date = run.dateOf == InvoicingRun::Given ? run.givenDate : ownDate(charges[i]),
                                .series = run.series});
        invoices.back().charges.push_back(charges[i].charge);
    }
    return invoices;
}

}  // namespace economics
