#include "economics/invoicing/PeriodInvoicing.h"

#include "LedgerTest.h"

namespace {

std::vector<int> selectedOf(const std::vector<PeriodCharge>& charges)
{
    std::vector<int> keys;
    for (const PeriodCharge& charge : charges) {
        if (charge.selected)
            keys.push_back(charge.charge);
    }
    return keys;
}

using PeriodInvoicing = LedgerTest;

}  // namespace

TEST(Preselection, KeepsUnderBothCeilings)
{
    std::vector<PeriodCharge> charges{{1, Ana, 0, 60},  {2, Luis, 0, 90}, {3, Ana, 0, 30},    {4, Ana, 0, 20},
                                      {5, Ana, 0, -15}, {6, Marta, 0, 0}, {7, Marta, 0, 100}, {8, Marta, 0, 20}};
    preselect(charges, {200, 100});
    EXPECT_THAT(selectedOf(charges), ElementsAre(1, 2, 3, 8));
    charges[1].invoice = "F2026-00-00001";
    preselect(charges, {200, 100, true});
    EXPECT_THAT(selectedOf(charges), ElementsAre(1, 3, 5, 7));
}

TEST(InvoicePlan, APatientsInvoiceNeverSpansTwoSeries)
{
    const QDate day(2026, 3, 1);
    std::vector<PeriodCharge> charges{{1, Ana, 0, 10, 0, day.addDays(2), day.addDays(9)},
                                      {2, Ana, 3, 10, 0, day.addDays(1)},
                                      {3, Ana, 0, 10, 0, day},
                                      {4, Luis, 0, 10, 0, day}};
    preselect(charges, {100, 100});

    const auto byPatient = planInvoices(charges, {.perPatient = true});
    ASSERT_EQ(byPatient.size(), 3u);
    EXPECT_THAT(byPatient[0].charges, ElementsAre(3, 1));
    EXPECT_EQ(byPatient[0].date, day);
    EXPECT_EQ(planInvoices(charges, {.perPatient = true, .series = 3}).size(), 2u);

    const auto byCharge = planInvoices(charges, {.dateOf = InvoicingRun::Collection});
    ASSERT_EQ(byCharge.size(), 4u);
    EXPECT_EQ(byCharge[0].date, day.addDays(9));
    EXPECT_EQ(byCharge[1].date, day.addDays(1));
}

TEST_F(PeriodInvoicing, ListsByEachFilter)
{
    const int owed = books.charge(Ana, 10);
    const int paidLater = books.charge(Luis, 20, 2);
    const int invoiced = books.invoice(Marta, 30);
    const int rectifying = books.credit(invoiced, -5);
    collect(db, {Luis, {paidLater}, {Card, 20}, today.addDays(30)});

    const auto listed = [&](const PeriodFilter& filter) {
        std::vector<int> keys;
        for (const PeriodCharge& charge : periodCharges(db, filter))
            keys.push_back(charge.charge);
        return keys;
    };
    const InvoicePeriod day{today, today};
    EXPECT_THAT(listed({day}), ElementsAre(owed, paidLater, invoiced, rectifying));
    EXPECT_THAT(listed({{today, today, 3}}), ElementsAre(paidLater));
    EXPECT_THAT(listed({.period = day, .hideInvoiced = true}), ElementsAre(owed, paidLater));
    EXPECT_THAT(listed({.period = day, .onlyCollected = true}), ElementsAre(paidLater));
    EXPECT_THAT(listed({.period = day, .method = Card}), ElementsAre(paidLater));
    EXPECT_THAT(listed({.period = day, .professional = 1}), ElementsAre(owed, invoiced));
    EXPECT_THAT(listed({.period = day, .byCollectionDate = true}), IsEmpty());
    EXPECT_THAT(listed({.period = {today, today.addDays(30)}, .byCollectionDate = true}), ElementsAre(paidLater));
    EXPECT_EQ(invoicedInPeriod(db, day), 25);
}
