#pragma once

#include "platform/base/Decimal.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace warehouse {

/// What tells a purchase order, whose lines are received, from an internal order, whose lines are served: their
/// tables and columns. Both kinds go through the same operations.
struct OrderRules {
    const char* header;  ///< "m_comandespro"
    const char* key;     ///< its key column
    const char* prefix;  ///< of the header's columns: "cpr"
    const char* lines;   ///< "m_comandespro_l"
    const char* lineKey;
    const char* linePrefix;  ///< "cprl"
    const char* moves;       ///< "m_entrades": the receipts, or the exits
    const char* moveKey;
    const char* moveUnits;
    const char* moveDate;
    const char* moveReason;
    bool purchase;
};

extern const OrderRules purchases;
extern const OrderRules internalOrders;

/// Whether lines can be marked, received or served in an order of this situation: 0 when it needs no
/// authorisation, 3, 4 and 5.
bool takesMovements(int situation, bool needsAuthorisation);

/// Marks a line to be received or served with its pending units and, on a purchase, its net price; or unmarks it.
void markLine(db::Connection& db, const OrderRules& rules, int line, bool marked);

/// Sets what a marked line is to receive or serve.
void setMarkedUnits(db::Connection& db, const OrderRules& rules, int line, Decimal units,
                    std::optional<Decimal> netPrice = {}, const QString& reason = {});

struct Movement {
    QDate date;
    QString document;  ///< the supplier's delivery note, on receipts
    int user = 0;
};

/// Receives or serves the lines of the order still marked, and unmarks them. Refused, naming the line, when one asks
/// for more than is still pending. Returns the keys of the receipts or exits written.
std::vector<int> moveMarked(db::Connection& db, const OrderRules& rules, int order, const Movement& movement);

/// Reverses a receipt or an exit with a row of the opposite units, linked to it both ways. Refused for a movement
/// already reversed and for a reversal. Returns the reversal's key.
int reverseMovement(db::Connection& db, const OrderRules& rules, int movement, QDate today, int user);

/// Cancels what is still pending in every line: the order becomes partly (7) or fully (8) cancelled.
void cancelPending(db::Connection& db, const OrderRules& rules, int order);

/// Authorises an order waiting in situation 0.
void authorise(db::Connection& db, const OrderRules& rules, int order, int user, QDate today);

/// Sends an order of situation 0 or 3 back to wait for authorisation, or annuls it (9) with that reason.
void deauthorise(db::Connection& db, const OrderRules& rules, int order);
void annul(db::Connection& db, const OrderRules& rules, int order, int user, QDate today, const QString& reason);

}  // namespace warehouse
