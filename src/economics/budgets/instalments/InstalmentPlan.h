#pragma once

#include "platform/base/Decimal.h"

#include <QDate>

#include <optional>
#include <vector>

/// How a budget is split into a down payment and instalments, as values.
namespace economics::budgets {

/// The steps of the instalments' drop-down: MENSUAL, QUINZENAL, SEMANAL, BIMENSUAL, TRIMESTRAL, CUATRIMESTRAL,
/// SEMESTRAL, ANUAL. Month steps keep the day, lowered to the month's last where needed.
QDate nextInstalmentDate(int periodicity, QDate date);

/// The steps of the member fees' drop-down, which differs from index 1 on: MENSUAL, BIMENSUAL, TRIMESTRAL,
/// CUATRIMESTRAL, SEMESTRAL, ANUAL.
QDate nextFeeDate(int periodicity, QDate date);

/// The calculation record of the instalments page.
struct PlanRequest {
    Decimal downPayment;     ///< "Entrega a cuenta", planned as a "C" instalment
    Decimal IMPORT_DIVIDIR;  ///< "Importe a fraccionar", down payment included
    int count = 0;           ///< "Por cuotas"
    Decimal amount;          ///< "Por importe", used when there is no count
    QDate first;             ///< of the down payment, or of the first instalment
    int periodicity = -1;    ///< an index of the instalments' drop-down; -1 none chosen
};

/// Why a plan is refused. The values are the catalogue's refusals, MissatgeNum(value), but for the down payment's.
enum class PlanProblem {
    NoPeriodicity = 89,
    NothingToSplit = 83,
    AboveUnassigned = 84,
    NoCountNorAmount = 85,
    AmountAboveSplit = 86,
    DateBeforeToday = 87,
    TooMany = 88,
    DownPaymentAboveSplit = 1,
};

/// The first thing wrong with a plan of a budget that still has `unassigned` to spread.
std::optional<PlanProblem> checkPlan(const PlanRequest& request, Decimal unassigned, QDate today);

struct PlannedInstalment {
    char kind = 'D';  ///< 'C' down payment, 'D' direct debit
    QDate date;
    Decimal total;

    bool operator==(const PlannedInstalment&) const = default;
};

/// The instalments of a plan that passed the checks: whole units each, what is left over added to the last one.
std::vector<PlannedInstalment> plan(const PlanRequest& request);

}  // namespace economics::budgets
