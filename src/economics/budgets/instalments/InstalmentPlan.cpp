/*
 * Works out the dates and amounts of a budget's instalments as plain calculations on its
 * arguments, without a database or a screen. checkPlan() comes first, because plan() relies on its
 * checks, for instance on having a count or a non-zero amount to divide by.
 */
#include "economics/budgets/instalments/InstalmentPlan.h"

#include <algorithm>

namespace economics::budgets {

QDate nextInstalmentDate(int periodicity, QDate date)
{
    switch (periodicity) {
    case 1: return date.addDays(15);
    case 2: return date.addDays(7);
    case 3: return date.addMonths(2);
    case 4: return date.addMonths(3);
    case 5: return date.addMonths(4);
    case 6: return date.addMonths(6);
    case 7: return date.addMonths(12);
    default: return date.addMonths(1);
    }
}

// The index does not mean the same as in nextInstalmentDate(): 1 is two months here and 15 days
// there. An index out of range counts as one month.
QDate nextFeeDate(int periodicity, QDate date)
{
    static constexpr int months[] = {1, 2, 3, 4, 6, 12};
    return date.addMonths(periodicity >= 0 && periodicity < 6 ? months[periodicity] : 1);
}

std::optional<PlanProblem> checkPlan(const PlanRequest& request, Decimal unassigned, QDate today)
{
    using enum PlanProblem;
    if (request.periodicity < 0)
        return NoPeriodicity;
    if (request.IMPORT_DIVIDIR.isZero())
        return NothingToSplit;
    // Absolute values let a negative amount be split too.
    if (unassigned.abs() < request.IMPORT_DIVIDIR.abs())
        return AboveUnassigned;
    if (request.downPayment > request.IMPORT_DIVIDIR)
        return DownPaymentAboveSplit;
    if (request.count == 0 && request.amount.isZero())
        return NoCountNorAmount;
    if (request.amount.abs() > request.IMPORT_DIVIDIR.abs())
        return AmountAboveSplit;
    if (!request.first.isValid() || request.first < today)
        return DateBeforeToday;
    // Without a count, the number follows from the amount: 1000 in parts of 5 would make 200,
    // which is refused.
    if (request.count > 100 || (!request.amount.isZero() && request.IMPORT_DIVIDIR.divided(request.amount, 2) > 100))
        return TooMany;
    if (request.count < 0)
        return NoCountNorAmount;
    return std::nullopt;
}

std::vector<PlannedInstalment> plan(const PlanRequest& request)
{
    std::vector<PlannedInstalment> instalments;
    Decimal rest = request.IMPORT_DIVIDIR;
    QDate date = request.first;
    if (request.downPayment > 0) {
        instalments.push_back({'C', date, request.downPayment});
        date = nextInstalmentDate(request.periodicity, date);
        rest -= request.downPayment;
    }
    int count = request.count;
    Decimal amount = request.amount;
    if (count > 0) {
        amount = rest.divided(count, 0, Rounding::TowardZero);
    } else {
        const Decimal whole = rest.divided(amount, 0, Rounding::TowardZero);
        count = static_cast<int>(std::max<qint64>(0, whole.units()));
    }
    for (int i = 0; i < count; ++i) {
        instalments.push_back({'D', date, amount.rounded(2)});
        date = nextInstalmentDate(request.periodicity, date);
    }
    // Splitting 1000 with 100 down and a count of 7 leaves 900, or 128 each. That covers 896, so
    // the last instalment becomes 132.
    const Decimal remainder = rest - amount * count;
    if (!remainder.isZero() && !instalments.empty())
        instalments.back().total += remainder;
    return instalments;
}

}  // namespace economics::budgets
