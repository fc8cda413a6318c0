#pragma once

#include "economics/ledger/PaymentMethods.h"

#include <QDate>

#include <array>

namespace economics {

struct VisitCharge {
    int visit = 0;
    bool invoice = false;
    int number = 0;  ///< 0: the one it had before being undone, if still free, else the next
    QDate invoiceDate;
    std::array<Payment, 2> payments;
    int authorisation = 0;  ///< the insurer's: 0 chip card, 1 voucher, 2 pending
};

struct ProcessedVisit {
    int charge = 0;  ///< 0 when there was nothing to charge the patient
    int invoice = 0;
    int series = 0;
};

/// Charges a visit to the patient and the insurer, and records what is paid today. Throws chart::RecordBusy while
/// another workstation is doing so.
ProcessedVisit processVisit(db::Connection& db, const VisitCharge& request);

/// Removes a visit's charges so that it can be edited again. Refused once it is collected or settled.
void undoVisit(db::Connection& db, int visit);

}  // namespace economics
