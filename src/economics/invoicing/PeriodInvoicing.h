#pragma once

#include "economics/ledger/Invoicing.h"
#include "platform/base/Decimal.h"

#include <functional>

/// Invoicing a period's charges in bulk.
namespace economics {

struct PeriodFilter {
    InvoicePeriod period;
    bool onlyCollected = false;
    bool byCollectionDate = false;  ///< the period bounds the collections rather than the charges
    bool hideInvoiced = false;
    std::optional<int> method;
    std::optional<int> professional;
};

struct PeriodCharge {
    int charge = 0;
    int patient = 0;
    int series = 0;
    Decimal total;
    Decimal collected;
    QDate date;
    QDate lastCollection;
    QString invoice;  ///< its code, once it is invoiced
    bool selected = false;

    int history = 0;
    QString patientName;
    QString professionalName;
    QString methods;
};

/// The patients' charges of the period, by patient and date; by key when it is the collections that are bounded.
std::vector<PeriodCharge> periodCharges(db::Connection& db, const PeriodFilter& filter);

/// The sum of the invoices and credit documents dated in the period.
Decimal invoicedInPeriod(db::Connection& db, const InvoicePeriod& period);

struct Ceilings {
    Decimal total;
    Decimal perPatient;
    bool credits = false;  ///< negative charges are selected too
};

/// Selects, in order, the uninvoiced charges that fit under the ceilings.
void preselect(std::vector<PeriodCharge>& charges, const Ceilings& ceilings);

struct InvoicingRun {
    enum DateOf { Given, Collection, Charge };

    bool perPatient = false;
    DateOf dateOf = Charge;
    QDate givenDate;
    std::optional<int> series;  ///< for all of them; otherwise each keeps its own
};

/// The invoices that the selected charges make, in the order they are to be numbered. None spans two series.
std::vector<Invoice> planInvoices(std::vector<PeriodCharge> charges, const InvoicingRun& run);

}  // namespace economics
