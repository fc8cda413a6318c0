#pragma once

#include "economics/ledger/Refusal.h"
#include "platform/base/Decimal.h"
#include "platform/db/Connection.h"

#include <QDateTime>

/// The clinic's bank and cash book, and the closing of each day's cash. Every operation is one transaction that
/// takes the cash lock first, so that closings, their annulment and the book's changes take turns, and checks again
/// inside it what it relies on.
namespace economics::cash {

/// MOVIMIENTOS.SIGNO
enum class Sign { Expense = 0, Income = 1 };

struct Movement {
    int key = 0;  ///< from MOVIMIENTO_ALTA; a key not yet stored makes a new movement
    int account = 0;
    int conceptKey = 0;  ///< CONCEPTES; 0 none
    QDateTime date;
    Sign sign = Sign::Expense;
    QString text;
    Decimal amount;
    int professional = 0;
};

/// Whether a collection of that day has been closed.
bool dayClosed(db::Connection& db, QDate day);

/// A new key for a movement.
int newMovementKey(db::Connection& db);

/// Stores the movement and returns its key. With `closedDaysLocked`, neither the day it had nor the day it gets may
/// have a closed cash.
int saveMovement(db::Connection& db, const Movement& movement, bool closedDaysLocked);

/// Deletes it; refused on a closed day with `closedDaysLocked`, and while a settlement holds it.
void deleteMovement(db::Connection& db, int key, bool closedDaysLocked);

/// What a closing asks of the day.
struct Closing {
    QDate day;
    int box = -1;                     ///< the user whose box it is; -1 every box
    bool inOrder = false;             ///< no earlier day may be left open
    bool allVisitsProcessed = false;  ///< no appointment of the day may wait to be processed
};

/// Days before `day` with collections still open, the latest first.
std::vector<QDate> openDaysBefore(db::Connection& db, QDate day);

/// Appointments of the day with a patient that are neither processed nor missed.
int visitsPending(db::Connection& db, QDate day);

/// Closes the box's open collections of the day, the charges to the deposits with them, under a new closing number.
/// Outside a caller's transaction the cash lock is held by a transaction of its own on the same link, and the
/// closing's snapshot begins once it is held.
int closeCash(db::Connection& db, const Closing& closing);

/// Reopens every box of the day.
void annulClosings(db::Connection& db, QDate day);

}  // namespace economics::cash
