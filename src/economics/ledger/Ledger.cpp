#include "economics/ledger/Ledger.h"

#include "platform/db/Error.h"

#include <algorithm>

namespace economics {

namespace {

constexpr int attemptsOnConflict = 20;

}  // namespace

Decimal balance(db::Connection& db, int patient)
{
    return db.selectValue("select patient_balance(:patient) from rdb$database", {{"patient", patient}}).toDecimal();
}

Decimal deposit(db::Connection& db, int patient)
{
    return db.selectValue("select patient_deposit(:patient) from rdb$database", {{"patient", patient}}).toDecimal();
}

Decimal advanceLeft(db::Connection& db, int patient, int advance)
{
    return db
        .selectValue("select saldo from donem_bestretes_pac(:patient) where carregistre = :advance",
                     {{"patient", patient}, {"advance", advance}})
        .toDecimal();
}

bool OkPendents(db::Connection& db, int patient)
{
    return !db.exists("select 1 from carregs where pacregistre = :patient and pendent_cobrar <> 0",
                      {{"patient", patient}});
}

int patientOfCharge(db::Connection& db, int charge)
{
    const int patient =
        db.selectValue("select pacregistre from carregs where carregistre = :charge", {{"charge", charge}}).toInt();
    refuseIf(patient == 0, Refusal::Changed);
    return patient;
}

void writeRetrying(db::Connection& db, const std::function<void()>& work)
{
    const bool outermost = !db.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction transaction(db);
            work();
            transaction.commit();
            return;
        } catch (const db::Error& error) {
            if (outermost && error.isConflict() && attempt < attemptsOnConflict)
                continue;
            Refusal::throwIfKnown(error);
            throw;
        }
    }
}

void writeLedger(db::Connection& db, std::vector<int> patients, const std::function<void()>& work)
{
    std::ranges::sort(patients);  // everybody locks in one order, so nobody waits in a circle
    // What writes the patient's rows without the patient's lock (a settlement, the accounting export's marks) can
    // still collide with the work, which is then run again.
    writeRetrying(db, [&] {
        for (const int patient : patients)
            db.execute("execute procedure lock_patient(:patient)", {{"patient", patient}});
        work();
    });
}

}  // namespace economics
