#include "LedgerTest.h"

#include <atomic>
#include <thread>

using Documents = LedgerTest;

TEST_F(Documents, ACreditIsNumberedByWhetherItCorrectsAnInvoice)
{
    const QString columns = "codi || ' ' || rectifica_fra || ' ' || rectifica_fra_exercici || ' ' || empregistre";
    EXPECT_EQ(books.of(books.credit(books.invoice(Ana, 60, 2), -20), columns), "R2026-53-00001 1 2026 2");
    const int note = books.credit(books.charge(Ana, 60, 2), 20, {Cash, 5});
    EXPECT_EQ(books.of(note, columns), "A2026-03-00001 0 0 2");
    EXPECT_EQ(books.of(note, "pendent_cobrar"), -15);
    EXPECT_EQ(value("select import_total from dame_lineas_visita_cargo(:c)", {{"c", note}}), -20);

    cancelCredit(db, note);
    EXPECT_EQ(count("cobraments"), 0);
    EXPECT_EQ(balance(db, Ana), -100);
}

TEST_F(Documents, CreditRefusals)
{
    const int charge = books.charge(Ana, 60);
    const int otherSeries = books.charge(Ana, 60, 2);
    const auto lineOf = [&](int key) {
        return value("select trvregistre from visites_tractaments where carregistre = :c", {{"c", key}}).toInt();
    };
    EXPECT_REFUSED(books.credit(charge, -50, {Cash, -70}), RepaymentAboveCredit);
    EXPECT_REFUSED(creditLines(db, {charge, today}, {{lineOf(charge), -1}, {lineOf(otherSeries), -1}}), MixedSeries);
    EXPECT_REFUSED(creditLines(db, {charge, today}, {{lineOf(books.charge(Luis, 5)), -1}}), Changed);
    creditLines(db, {charge, today, {}, 4}, {{lineOf(charge), -1}});
    EXPECT_REFUSED(creditLines(db, {charge, today, {}, 4}, {{lineOf(charge), -1}}), NumberUsed);
}

TEST_F(Documents, ALineIsCreditedNoFurtherThanItCharged)
{
    const int charge = books.charge(Ana, 60);
    books.collect(Ana, {charge}, 60);
    const auto refusal = [&](Decimal amount) {
        try {
            books.credit(charge, amount);
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.reason(), Refusal::CreditAboveLine);
            return refusal.message();
        }
        return QString("accepted");
    };
    const auto offered = [&] { return count("creditable_lines(:c)", {{"c", charge}}); };

    EXPECT_EQ(refusal(-60.01_dec), "No se puede abonar más de lo cargado: de «REVISIÓN» quedan 60,00 por abonar");
    const int first = books.credit(charge, -20);
    EXPECT_EQ(refusal(-40.01_dec), "No se puede abonar más de lo cargado: de «REVISIÓN» quedan 40,00 por abonar");
    EXPECT_EQ(value("select left_to_credit from creditable_lines(:c)", {{"c", charge}}), 40);
    books.credit(charge, 40);
    EXPECT_EQ(offered(), 0);
    EXPECT_EQ(refusal(-100), "No se puede abonar más de lo cargado: de «REVISIÓN» quedan 0,00 por abonar");
    EXPECT_EQ(balance(db, Ana), 60) << "no more is owed back than was paid";

    cancelCredit(db, first);
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(refusal(-20.01_dec), "No se puede abonar más de lo cargado: de «REVISIÓN» quedan 20,00 por abonar");
}

TEST_F(Documents, TwoWorkstationsCreditingOneLineAtOnceCreditItOnce)
{
    const int charge = books.charge(Ana, 60);
    std::atomic<int> credited = 0;
    std::vector<std::jthread> workstations;
    for (int w = 0; w < 4; ++w) {
        workstations.emplace_back([&] {
            db::Connection own(login);
            const int line =
                own.selectValue("select trvregistre from visites_tractaments where carregistre = :c", {{"c", charge}})
                    .toInt();
            try {
                creditLines(own, {charge, today}, {{line, -60}});
                ++credited;
            } catch (const Refusal&) {
            }
        });
    }
    workstations.clear();
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(count("carregs where estat = 4"), 1);
}

TEST_F(Documents, ACreditReturnedIntoTheDepositIsSpentLikeAnAdvance)
{
    const int charge = books.invoice(Ana, 100);
    books.collect(Ana, {charge}, 100);
    const int credit = books.credit(charge, -100);
    EXPECT_REFUSED(books.collect(Ana, {credit}, -50, IntoDeposit), PartialReturn);
    books.collect(Ana, {credit}, -100, IntoDeposit);
    EXPECT_EQ(advanceLeft(db, Ana, credit), 100);

    books.collect(Ana, {books.charge(Ana, 30)}, 30, FromDeposit);
    EXPECT_EQ(count("carregs where estat = 4"), 1);
    EXPECT_REFUSED(cancelCredit(db, credit), DepositDrawn);
}

TEST_F(Documents, CreditingAnAdvanceLowersWhatCanBeSpent)
{
    const int advance = books.advance(Ana, 100, true);
    const int paidBack = creditAdvance(db, {advance, today, {Cash, 40}}, 40);
    EXPECT_EQ(books.of(paidBack, "codi"), "R2026-50-00001");
    EXPECT_EQ(advanceLeft(db, Ana, advance), 60);
    EXPECT_EQ(balance(db, Ana), 60);
    EXPECT_REFUSED(creditAdvance(db, {advance, today}, -60.01_dec), CreditAboveAdvance);
    EXPECT_REFUSED(deleteCollection(db, books.movementOf(advance)), DepositDrawn);

    const int kept = creditAdvance(db, {advance, today, {IntoDeposit, -60}}, -60);
    EXPECT_EQ(advanceLeft(db, Ana, advance), 0);
    EXPECT_EQ(advanceLeft(db, Ana, kept), 60);

    cancelCredit(db, paidBack);
    EXPECT_EQ(deposit(db, Ana), 100);
}

TEST_F(Documents, AGroupedInvoiceTakesWhatIsStillUninvoicedAndIsCancelledWhole)
{
    const std::vector charges{books.charge(Ana, 10), books.charge(Ana, 20), books.charge(Ana, 30)};
    EXPECT_REFUSED(issueInvoice(db, {{charges[0], books.charge(Ana, 5, 2)}, today}), MixedSeries);
    EXPECT_EQ(issueInvoice(db, {{charges[0]}, today, 5}), 5);
    EXPECT_REFUSED(issueInvoice(db, {{charges[1]}, today, 5}), NumberUsed);
    EXPECT_EQ(issueInvoice(db, {charges, today}), 6);
    EXPECT_EQ(books.of(charges[0], "fraregistre"), 5);
    EXPECT_EQ(issueInvoice(db, {charges, today}), 0);

    cancelInvoice(db, charges[2]);
    EXPECT_EQ(count("carregs where estat = 1"), 1);
    EXPECT_EQ(issueInvoice(db, {.charges = charges, .date = today, .fillGaps = true}), 1);
}

TEST_F(Documents, ACreditNoteKeepsItsNumberWhenItIsInvoicedElsewhere)
{
    const int charge = books.charge(Ana, 60);
    const int note = books.credit(charge, -10);
    issueInvoice(db, {.charges = {note}, .date = today.addYears(1), .series = 3});
    EXPECT_EQ(books.of(note, "codi || ' ' || empregistre"), "F2027-03-00001 2");
    EXPECT_EQ(books.of(books.credit(charge, -10), "abono"), 2);
}

TEST_F(Documents, APeriodIsUninvoicedOrRenumberedBySeries)
{
    books.advance(Ana, 10, true);
    const int first = books.invoice(Ana, 10);
    books.invoice(Luis, 10, 2);
    cancelInvoices(db, {today, today, 0});
    EXPECT_THAT(texts("select codi from carregs where fraregistre <> 0 order by 1"),
                ElementsAre("F2026-00-00001", "F2026-03-00001"));

    db.execute("update carregs set fraregistre = -1 where carregistre = :c", {{"c", first}});
    renumberProvisional(db, {today, today, 0});
    EXPECT_EQ(books.of(first, "codi"), "F2026-00-00002");
}

TEST_F(Documents, FreeNumbersAreTheGapsAndThenTheNext)
{
    const auto free = [&](const char* order, int wanted) {
        return texts(value("select sentencia from s_sql where tipo = 'FACTURA_P'").toString(),
                     {{"ordre", order}, {"registros", wanted}, {"exercici", 2026}, {"serie", 0}})
            .join(' ');
    };
    EXPECT_EQ(free("ASC", 10), "1");
    for (const int number : {2, 3, 6})
        processVisit(db, {books.visit(Ana, {1}), true, number, today});
    EXPECT_EQ(free("ASC", 10), "1 4 5 7");
    EXPECT_EQ(free("DESC", 3), "7 5 4");
    db.execute("update s_rangos set minimo = 100");
    EXPECT_EQ(free("ASC", 10), "100");
}

TEST_F(Documents, VisitAdvanceAndGroupedInvoicesCountOnOneCounterAndRefuseAUsedNumber)
{
    const auto invoiceAdvance = [&](int number) { return takeAdvance(db, {Ana, {OnAccount, 10}, today, 0, number}); };
    const int visit = processVisit(db, {books.visit(Ana, {10}), true, 0, today}).charge;
    const int advance = invoiceAdvance(0);
    const int charge = books.charge(Luis, 20);
    EXPECT_EQ(issueInvoice(db, {{charge}, today}), 3);
    EXPECT_REFUSED(invoiceAdvance(2), NumberUsed);
    EXPECT_REFUSED(processVisit(db, {books.visit(Luis, {5}), true, 3, today}), NumberUsed);
    EXPECT_EQ(books.of(invoiceAdvance(7), "fraregistre"), 7);
    EXPECT_THAT(texts("select codi from carregs where carregistre in (:a, :b, :c) order by fraregistre",
                      {{"a", visit}, {"b", advance}, {"c", charge}}),
                ElementsAre("F2026-00-00001", "F2026-00-00002", "F2026-00-00003"));
    // Another series and another year count on their own.
    EXPECT_EQ(books.of(processVisit(db, {books.visit(Ana, {10}, 2), true, 0, today}).charge, "codi"), "F2026-03-00001");
    EXPECT_EQ(books.of(processVisit(db, {books.visit(Ana, {10}), true, 0, today.addYears(1)}).charge, "codi"),
              "F2027-00-00001");
}
