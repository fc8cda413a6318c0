#pragma once

#include "economics/ledger/PaymentMethods.h"

#include <QDate>

namespace economics {

/// What a credit document has besides its amount.
struct Credit {
    int origin = 0;  ///< the document that is corrected
    QDate date;
    Payment repayment;  ///< the part paid back now, of either sign
    int number = 0;     ///< 0 for the next
};

struct CreditedLine {
    int line = 0;  ///< a treatment line that creditable_lines offers for the origin
    Decimal amount;
};

/// Refuses a number or a repayment that does not suit a credit of that amount. The operations check it again.
void checkCredit(db::Connection& db, const Credit& request, Decimal amount);

/// Issues a rectifying invoice of the lines, or a credit note when the origin is no invoice. Amounts that add up to a
/// positive sum are negated. Refuses to credit a line for more than is left of what its document charged for it.
/// Returns the new document.
int creditLines(db::Connection& db, const Credit& request, std::vector<CreditedLine> lines);

/// Rectifies `amount`, of either sign, of what is left of an advance, under the next number. Returns the new document.
int creditAdvance(db::Connection& db, const Credit& request, Decimal amount);

/// Removes a credit document, and what was paid back on it.
void cancelCredit(db::Connection& db, int document);

}  // namespace economics
