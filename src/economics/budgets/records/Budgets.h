#pragma once

#include "platform/base/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

/// Budgets: what a patient is offered, accepted and paid in instalments. Each operation is one transaction that
/// checks again what it relies on, and refuses with economics::Refusal having written nothing.
namespace economics::budgets {

/// The values of PRESSUPOSTOS.PREESTAT.
enum State { Pending = 0, Accepted = 1, Stopped = 2, Cancelled = 3 };

/// The member fees' periodicities, in the order of their drop-down.
inline constexpr const char* FeePeriodicities = "MENSUAL,BIMENSUAL,TRIMESTRAL,CUATRIMESTRAL,SEMESTRAL,ANUAL";
/// The instalments' periodicities.
inline constexpr const char* InstalmentPeriodicities =
    "MENSUAL,QUINZENAL,SEMANAL,BIMENSUAL,TRIMESTRAL,CUATRIMESTRAL,SEMESTRAL,ANUAL";

/// What the budget frame edits of a header; the database derives the rest.
struct Header {
    int key = 0;  ///< 0 for a new budget
    int patient = 0;
    int history = 0;
    int professionalEntry = 0;  ///< ID_CONSULTA of WPROFESSIONALS_ACT_ESP: the professional and specialty
    int tariff = 0;             ///< of a new budget, the patient's when 0
    QDate date;
    int user = 0;
    int language = 1;
    Decimal discount;   ///< per cent, each new line's default
    Decimal financing;  ///< per cent
    QString remarks;
    bool memberFee = false;
    int feePeriodicity = -1;  ///< an index of FeePeriodicities
    QDate feeStart;
    QString holder, debtor, address, postcode, phone, document, iban;
    int town = 0;
    int bank = 0;

    /// The new budget's header for a patient, with the patient's tariff and direct-debit data.
    static Header forPatient(db::Connection& db, int patient, int professional, QDate today, int user, int language);
};

/// Stores a header: a new budget, or one that may still be changed (pending, or accepted where the clinic allows
/// it). Returns its key.
int saveBudget(db::Connection& db, const Header& header, bool editAccepted);

/// Deletes a pending budget with nothing invoiced and nothing started.
void deleteBudget(db::Connection& db, int budget);

/// Accepts a pending budget or resumes a stopped one. Its instalments, if any, must cover the total. A member fee
/// gets its first fee, unless one is still due.
void acceptBudget(db::Connection& db, int budget, QDate today);

/// Stops (Stopped) or cancels (Cancelled) an accepted or stopped budget, or a pending one where `fromPending`.
void stopBudget(db::Connection& db, int budget, State state, QDate today, bool fromPending);

/// Whether the budget has a down payment planned that has not been taken: the one accepting it takes.
std::optional<int> downPaymentToTake(db::Connection& db, int budget);

/// The three printed layouts of a budget, each signed on its own.
enum class Layout { Instalments, Treatments, TreatmentsWithOdontogram };

/// Records that the patient signed a layout as that signature document. A pending or stopped budget is accepted by
/// it; one in any other state only keeps the document.
void signBudget(db::Connection& db, int budget, Layout layout, int document, QDate today);

/// Copies the patient's direct-debit data into the budget.
void capturePatientData(db::Connection& db, int budget);

}  // namespace economics::budgets
