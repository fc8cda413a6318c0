#pragma once

#include <QDate>

namespace db {
class Connection;
}

namespace economics {

/// How the clinic lets the numbers of one kind of document be chosen: its row of S_RANGOS.
struct Counter {
    enum Kind { Invoices, Credits, Advances };

    bool editable = false;
    bool usesGaps = false;
    bool automatic = false;
    int minimum = 1;
    int maximum = 0;

    static Counter read(db::Connection& db, Kind kind);

    bool offersFreeNumbers() const { return usesGaps && !automatic; }
    bool allows(int number) const { return minimum <= number && number <= maximum; }
};

bool invoiceNumberUsed(db::Connection& db, int number, int year, int series);

/// Inside a writing transaction, locks the series and gives the invoice number to write: `wanted` if it is above 0,
/// which must be free; else the lowest free one when `fillGaps`, or the one after the last.
int takeInvoiceNumber(db::Connection& db, int wanted, int year, int series, bool fillGaps = false);

}  // namespace economics
