#pragma once

#include "platform/db/Connection.h"

namespace patients {

/// How this clinic gives history numbers.
struct HistoryRange {
    int lowest = 1;
    int highest = std::numeric_limits<int>::max();
    bool editable = false;
    bool offersFreeNumbers = false;

    /// Whether the patient is this clinic's to change. Provisional patients are anybody's.
    bool owns(int history) const { return history <= 0 || (history >= lowest && history <= highest); }
};

HistoryRange historyRange(db::Connection& db);

/// A typed history number that another patient has.
class HistoryInUse : public Error {
public:
    explicit HistoryInUse(int history);
};

/// The history number for a patient about to be stored: `typed` when it is above 0, else the next of the range.
/// Call it inside the transaction that stores it, which then keeps other workstations waiting. Throws HistoryInUse.
int takeHistoryNumber(db::Connection& db, int typed);

/// Numbers a provisional patient with takeHistoryNumber().
void giveHistoryNumber(db::Connection& db, int patient, int typed);

/// The patient with the nearest history number after (or before) that one; 0 when there is none.
int neighbourOf(db::Connection& db, int history, bool next);

void retariffPendingAppointments(db::Connection& db, int patient, int tariff);

/// Gives a provisional patient's appointments to the patient it turned out to be.
void handOverAppointments(db::Connection& db, int provisional, int patient);

/// Removes what was stored for a new patient who was not saved after all.
void discardUnsavedPatient(db::Connection& db, int patient);

/// Deletes the provisional patients whose appointments all lie on or before the date, passing over those that cannot
/// be deleted. Returns how many went.
int deleteStaleProvisionals(db::Connection& db, QDate date);

/// One line for each kind of data that the patient has: "Citas - 12".
QStringList dataSummary(db::Connection& db, int patient);

/// Passes everything but the antecedents to `destination`, and deletes `merged`.
void mergePatients(db::Connection& db, int merged, int destination);

}  // namespace patients
