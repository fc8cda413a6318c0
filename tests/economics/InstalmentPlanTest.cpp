#include "economics/budgets/instalments/InstalmentPlan.h"

#include <gmock/gmock.h>

using namespace economics::budgets;

namespace {

const QDate today{2026, 3, 10};

/// The plan as "C 100.00, D 300.00".
QString planOf(Decimal downPayment, Decimal toSplit, int count, Decimal amount)
{
    QStringList parts;
    for (const PlannedInstalment& instalment : plan({downPayment, toSplit, count, amount, today, 0}))
        parts << QString("%1 %2").arg(instalment.kind).arg(instalment.total.rounded(2).toPlain());
    return parts.join(", ");
}

}  // namespace

TEST(InstalmentPlan, SplitsInWholeUnitsAndAddsWhatIsLeftToTheLast)
{
    struct Case {
        Decimal downPayment, toSplit;
        int count;
        Decimal amount;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1000, 3, 0, "D 333.00, D 333.00, D 334.00"},
        {0, 100.50_dec, 2, 0, "D 50.00, D 50.50"},
        {100, 1000, 0, 300, "C 100.00, D 300.00, D 300.00, D 300.00"},
        {100, 1000, 0, 400, "C 100.00, D 400.00, D 500.00"},
        {100, 150, 0, 80, "C 150.00"},
        {0, 2.50_dec, 3, 0, "D 0.00, D 0.00, D 2.50"},
        {200, 200, 0, 50, "C 200.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planOf(c.downPayment, c.toSplit, c.count, c.amount), c.expected)
            << c.toSplit << " with " << c.downPayment;
}

TEST(InstalmentPlan, DatesStepByThePeriodicityFromTheDownPayment)
{
    const auto dates = [](int periodicity, QDate first, int count) {
        QStringList days;
        for (const PlannedInstalment& instalment : plan({0, 100, count, 0, first, periodicity}))
            days << instalment.date.toString("dd/MM/yyyy");
        return days.join(' ');
    };
    EXPECT_EQ(dates(1, {2026, 1, 31}, 3), "31/01/2026 15/02/2026 02/03/2026");
    EXPECT_EQ(dates(1, {2028, 1, 31}, 3), "31/01/2028 15/02/2028 01/03/2028");
    EXPECT_EQ(dates(0, {2026, 1, 31}, 3), "31/01/2026 28/02/2026 28/03/2026");
    EXPECT_EQ(dates(0, {2028, 1, 31}, 3), "31/01/2028 29/02/2028 29/03/2028");
    EXPECT_EQ(dates(2, {2026, 3, 10}, 2), "10/03/2026 17/03/2026");
    EXPECT_EQ(dates(7, {2026, 3, 10}, 2), "10/03/2026 10/03/2027");

    const std::vector withDownPayment = plan({10, 100, 1, 0, today, 4});
    EXPECT_EQ(withDownPayment[1].date, QDate(2026, 6, 10));
}

TEST(InstalmentPlan, MemberFeesHaveTheirOwnPeriodicities)
{
    const QDate start{2026, 1, 31};
    const std::pair<int, QDate> cases[] = {{0, {2026, 2, 28}}, {1, {2026, 3, 31}}, {2, {2026, 4, 30}},
                                           {3, {2026, 5, 31}}, {4, {2026, 7, 31}}, {5, {2027, 1, 31}}};
    for (const auto& [periodicity, next] : cases)
        EXPECT_EQ(nextFeeDate(periodicity, start), next) << periodicity;
    EXPECT_EQ(nextInstalmentDate(1, start), QDate(2026, 2, 15)) << "the instalments' second step is a fortnight";
}

TEST(InstalmentPlan, RefusalsComeInTheirOrder)
{
    using enum PlanProblem;
    const PlanRequest valid{0, 1000, 3, 0, today, 0};
    const auto problem = [&](auto change, Decimal unassigned = 1000) {
        PlanRequest request = valid;
        change(request);
        return checkPlan(request, unassigned, today);
    };
    EXPECT_EQ(checkPlan(valid, 1000, today), std::nullopt);
    EXPECT_EQ(problem([](PlanRequest& r) {
                  r.periodicity = -1;
                  r.IMPORT_DIVIDIR = 0;
              }),
              NoPeriodicity);
    EXPECT_EQ(problem([](PlanRequest& r) { r.IMPORT_DIVIDIR = 0; }), NothingToSplit);
    EXPECT_EQ(problem([](PlanRequest&) {}, 999.99_dec), AboveUnassigned);
    EXPECT_EQ(problem([](PlanRequest& r) { r.downPayment = 1000.01_dec; }, 2000), DownPaymentAboveSplit);
    EXPECT_EQ(problem([](PlanRequest& r) { r.count = 0; }), NoCountNorAmount);
    EXPECT_EQ(problem([](PlanRequest& r) {
                  r.count = 0;
                  r.amount = 1001;
              }),
              AmountAboveSplit);
    EXPECT_EQ(problem([](PlanRequest& r) { r.first = today.addDays(-1); }), DateBeforeToday);
    EXPECT_EQ(problem([](PlanRequest& r) { r.count = 101; }), TooMany);
    EXPECT_EQ(problem([](PlanRequest& r) { r.count = 100; }), std::nullopt);
    EXPECT_EQ(problem([](PlanRequest& r) {
                  r.count = 0;
                  r.amount = 9.99_dec;
              }),
              TooMany);
    EXPECT_EQ(problem([](PlanRequest& r) {
                  r.count = 0;
                  r.amount = 10;
              }),
              std::nullopt);
}
