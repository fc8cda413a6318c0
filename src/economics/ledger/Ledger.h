#pragma once

#include "economics/ledger/Refusal.h"
#include "platform/db/Connection.h"

/// What every operation on the patients' money shares. docs/ledger.md tells how the records fit together.
namespace economics {

/// The values of CARREGS.ESTAT.
enum class DocumentState { Charge = 0, Invoice = 1, Insurer = 2, Advance = 3, Credit = 4, Refund = 5 };

/// Rectifying invoices are numbered in their invoice's series plus this.
inline constexpr int RectifyingOffset = 50;

/// Positive when the clinic owes the patient.
Decimal balance(db::Connection& db, int patient);

/// What is left of the patient's advances.
Decimal deposit(db::Connection& db, int patient);

/// What is left of one advance.
Decimal advanceLeft(db::Connection& db, int patient, int advance);

/// True when none of the patient's documents has anything left to collect or pay back.
bool OkPendents(db::Connection& db, int patient);

/// The patient of a document; refuses when it no longer exists.
int patientOfCharge(db::Connection& db, int charge);

/// Runs `work` as one transaction. What the database refuses comes out as a Refusal. When it collides with another
/// workstation's writing, it is run again from the start, since it locks and reads again all that it relies on;
/// inside a caller's transaction the collision is the caller's.
void writeRetrying(db::Connection& db, const std::function<void()>& work);

/// Runs `work` as one transaction in which no other workstation writes those patients' ledgers. What the database
/// refuses comes out as a Refusal.
void writeLedger(db::Connection& db, std::vector<int> patients, const std::function<void()>& work);

}  // namespace economics
