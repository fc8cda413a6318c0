#pragma once

#include <QDate>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace economics {

/// The SQL condition, on CARREGS, of a document that may be given an invoice number: a patient's charge or credit note.
inline constexpr const char* Invoiceable =
    "(fraregistre = 0 and estat in (0, 4) and rectifica_fra = 0 and rectifica_bestreta = 0)";

struct Invoice {
    std::vector<int> charges;  ///< of one patient
    QDate date;
    int number = 0;             ///< 0 for the next
    bool fillGaps = false;      ///< without a number, the lowest free one rather than the next
    std::optional<int> series;  ///< moves the charges there; otherwise they must share one
};

/// Gives the charges one invoice number, passing over those invoiced or deleted meanwhile. Returns the number; 0 when
/// none was left.
int issueInvoice(db::Connection& db, const Invoice& request);

/// Takes the number from every charge of the invoice that this one belongs to.
void cancelInvoice(db::Connection& db, int charge);

struct InvoicePeriod {
    QDate from;
    QDate to;
    std::optional<int> series;  ///< all of them when empty
};

/// Takes their number from the invoices dated in the period. Invoiced advances keep theirs.
void cancelInvoices(db::Connection& db, const InvoicePeriod& period);

/// Gives the next numbers, by date, to the provisional invoices of the period.
void renumberProvisional(db::Connection& db, const InvoicePeriod& period);

}  // namespace economics
