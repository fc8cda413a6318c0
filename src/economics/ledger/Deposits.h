#pragma once

#include "economics/ledger/PaymentMethods.h"

#include <QDate>

#include <optional>

namespace economics {

struct Advance {
    int patient = 0;
    Payment payment;
    QDate date;
    int series = 0;
    std::optional<int> invoice;  ///< the number to invoice it under; 0 for the first free one
    int budget = 0;
    int instalment = 0;  ///< the budget's down payment, which it settles
};

/// Takes money on account. Returns the advance's document.
int takeAdvance(db::Connection& db, const Advance& request);

/// Gives back part of the deposit, oldest advances first. Returns the refund's document.
int refund(db::Connection& db, int patient, const Payment& payment, QDate date);

struct Transfer {
    int origin = 0;
    int destination = 0;
    Decimal amount;
    QDate date;
    QString reason;
    int user = 0;
};

/// Passes part of one patient's deposit to another. Returns the origin's refund document.
int transferBalance(db::Connection& db, const Transfer& request);

}  // namespace economics
