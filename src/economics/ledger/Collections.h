#pragma once

#include "economics/ledger/PaymentMethods.h"

#include <QDate>

namespace economics {

/// How an amount is shared among pending amounts, in their order. Those of the other sign, and those that it does
/// not reach, get 0.
std::vector<Decimal> spread(Decimal amount, const std::vector<Decimal>& pending);

struct Collection {
    int patient = 0;
    std::vector<int> charges;
    Payment payment;  ///< negative to pay back
    QDate date;
    int advance = 0;  ///< paying out of the deposit: the one advance to draw on; 0 for the oldest first
};

/// Records one movement and applies it to the charges, oldest first. Returns its key.
int collect(db::Connection& db, const Collection& request);

/// Records that the bank has returned that charge's share of a collection. Returns the new movement.
int returnCollection(db::Connection& db, int movement, int charge, QDate date);

/// Deletes a movement and undoes all that it did.
void deleteCollection(db::Connection& db, int movement);

}  // namespace economics
