#include "InsurerBooks.h"

using namespace economics::insurers;
using namespace insurer_books;
using InsurerCollections = InsurerTest;

namespace {

/// The payment methods of a new clinic that the insurers may use, and those they may not.
enum { ByTransfer = 2, AdvanceInCash = 20, ReturnIntoDeposit = 11, BalanceTransfer = 12 };

}  // namespace

TEST_F(InsurerCollections, ADirectAmountPaysTheLinesInOrderAndChangingItGivesBackFirst)
{
    db.execute("update tarifes set irpf = 0 where trfregistre = 5");
    const int visit = insuredVisit({40, 25});
    insuredVisit({30}, {2026, 3, 2});
    tickAll();
    const int invoice = invoiceMarch();
    const std::vector<int> lines = linesOf(visit);

    const int collection = saveCollection(db, {.invoice = invoice, .date = today, .amount = 50, .method = ByTransfer});
    EXPECT_EQ(value("select fracodi from tarifes_cobraments where cbmregistre = :c", {{"c", collection}}), "30-00001");
    EXPECT_EQ(value("select sum(cobrado_mut) from visites_tractaments where factura_mutua = :d and data = '2026-03-02'",
                    {{"d", invoice}}),
              30)
        << "the oldest line first";
    EXPECT_EQ(paidOf(lines[0]), 20);
    EXPECT_EQ(paidOf(lines[1]), 0);

    // What is pending now, with what this collection took: 95 in all, whatever the list showed when it was read.
    EXPECT_REFUSED(
        saveCollection(
            db, {.key = collection, .invoice = invoice, .date = today, .amount = 95.01_dec, .method = ByTransfer}),
        AbovePending);
    saveCollection(db, {.key = collection, .invoice = invoice, .date = today, .amount = 95, .method = ByTransfer});
    EXPECT_EQ(paidOf(lines[0]), 40);
    EXPECT_EQ(paidOf(lines[1]), 25);

    struct Case {
        Decimal amount;
        Refusal::Reason reason;
    };
    for (const Case c :
         {Case{0.01_dec, Refusal::AbovePending}, Case{-5, Refusal::AbovePending}, Case{0, Refusal::MixedSigns}}) {
        EXPECT_THAT([&] { saveCollection(db, {.invoice = invoice, .date = today, .amount = c.amount, .method = 0}); },
                    testing::Throws<Refusal>(testing::Property(&Refusal::reason, c.reason)))
            << "with nothing pending: " << c.amount.toString();
    }
    EXPECT_REFUSED(saveCollection(db, {.invoice = invoice, .date = today, .amount = 1, .method = ReturnIntoDeposit}),
                   InsurerWrongMethod);

    deleteInsurerCollection(db, collection);
    EXPECT_EQ(value("select sum(cobrado_mut) from visites_tractaments"), 0);
    EXPECT_EQ(balance(db, Ana), -20);
}

TEST_F(InsurerCollections, ByItemsTakesTheLinesStillTickedAndStillOwed)
{
    const int visit = insuredVisit({40, 20, 10});
    tickAll();
    const int invoice = invoiceMarch();
    const std::vector<int> lines = linesOf(visit);
    EXPECT_REFUSED(saveCollection(db, {.invoice = invoice, .date = today, .method = ByTransfer, .byItems = true}),
                   NothingTicked);

    tickForCollection(db, lines[2], true);
    EXPECT_NE(saveCollection(db, {.invoice = invoice, .date = today, .method = ByTransfer, .byItems = true}), 0);
    EXPECT_EQ(paidOf(lines[2]), 8.5_dec);

    // A window still shows the paid line ticked: the collection takes only what is still owed.
    tickForCollection(db, lines[1], true);
    db.execute("update visites_tractaments set selec_cobro = 1 where trvregistre = :l", {{"l", lines[2]}});
    EXPECT_EQ(tickedOwed(db, invoice), 17);
    const int collection =
        saveCollection(db, {.invoice = invoice, .date = today, .amount = 999, .method = ByTransfer, .byItems = true});
    EXPECT_EQ(value("select total from tarifes_cobraments where cbmregistre = :c", {{"c", collection}}), 17);
    EXPECT_EQ(paidOf(lines[1]), 17);
    EXPECT_EQ(paidOf(lines[2]), 8.5_dec);
    EXPECT_EQ(paidOf(lines[0]), 0);
    EXPECT_EQ(count("visites_tractaments where selec_cobro <> 0"), 0);

    tickForCollection(db, lines[1], true);
    EXPECT_EQ(count("visites_tractaments where selec_cobro <> 0"), 0) << "a line already paid does not change";
    EXPECT_THAT(texts("select importe, cobrado, pendiente, anticipo from dame_cobros_mutua(0, 99, 1, 0, 99)"),
                ElementsAre("59,5|25,5|34|0"));
    EXPECT_THAT(texts("select factura from dame_cobros_mutua(0, 99, 2, 0, 99)"), IsEmpty());
    EXPECT_EQ(value("select cobrado from wfactures_mutua where frmregistre = :d", {{"d", invoice}}), 25.5_dec);
    EXPECT_REFUSED(deleteDocument(db, invoice), InvoiceCollected);
}

TEST_F(InsurerCollections, AdvancesArePaidOutOfOldestFirstAndCannotBeOverdrawn)
{
    insuredVisit({100});
    tickAll();
    const int invoice = invoiceMarch(false);  // 85 net
    EXPECT_REFUSED(saveCollection(db, {.insurer = 0, .date = today, .amount = 50, .method = AdvanceInCash}),
                   InsurerNeeded);
    const int older =
        saveCollection(db, {.insurer = Segurmed, .date = today.addDays(-9), .amount = 30, .method = AdvanceInCash});
    const int newer = saveCollection(db, {.insurer = Segurmed, .date = today, .amount = 40, .method = AdvanceInCash});
    saveCollection(db, {.insurer = Vidasalud, .date = today, .amount = 500, .method = AdvanceInCash});

    EXPECT_REFUSED(saveCollection(db, {.invoice = invoice, .date = today, .amount = 70.01_dec, .method = FromDeposit}),
                   InsurerDepositExceeded);
    const int paid = saveCollection(db, {.invoice = invoice, .date = today, .amount = 50, .method = FromDeposit});
    EXPECT_THAT(texts("select bestreta, import from tarifes_cobraments_bestretes order by bestreta"),
                ElementsAre(QString("%1|30").arg(older), QString("%1|20").arg(newer)));
    EXPECT_THAT(
        texts(
            "select factura, importe, deposito from dame_cobros_mutua(5, 5, 0, 0, 99) order by anticipo, factura, importe"),
        ElementsAre("30-00001|85|50", "Anticipo|30|0", "Anticipo|40|20"));

    EXPECT_REFUSED(deleteInsurerCollection(db, older), InsurerDepositDrawn);
    EXPECT_REFUSED(
        saveCollection(db, {.key = newer, .insurer = Segurmed, .date = today, .amount = 19, .method = AdvanceInCash}),
        InsurerDepositDrawn);
    saveCollection(db, {.key = newer, .insurer = Segurmed, .date = today, .amount = 20, .method = AdvanceInCash});
    EXPECT_REFUSED(saveCollection(db, {.insurer = Segurmed, .date = today, .amount = 5, .method = BalanceTransfer}),
                   InsurerWrongMethod);

    deleteInsurerCollection(db, paid);
    deleteInsurerCollection(db, older);
    EXPECT_EQ(count("tarifes_cobraments_bestretes"), 0);
    EXPECT_EQ(value("select first 1 forma_pago from wfpago_a_deposito"), AdvanceInCash);
    EXPECT_EQ(balance(db, Ana), -10);
}

TEST_F(InsurerCollections, TheHistoryAndThePrintedChargeShowWhatTheInsurerPaidAndOwes)
{
    const int visit = insuredVisit({100});
    tickAll();
    const int invoice = invoiceMarch();
    saveCollection(db, {.invoice = invoice, .date = today, .amount = 60, .method = ByTransfer});
    const int charge = value("select carregistre_mutua from visites where visregistre = :v", {{"v", visit}}).toInt();
    EXPECT_THAT(texts("select total, total_cobrat, pendent_cobrar, documento, nomestat from whistoric_carregs "
                      "where carregistre = :c",
                      {{"c", charge}}),
                ElementsAre("100|60|25|30-00001|Cargo a mutua"));
    EXPECT_THAT(texts("select cobrado, pendiente from printed_document(:c)", {{"c", charge}}), ElementsAre("60|25"));
    EXPECT_EQ(books.of(charge, "total_cobrat"), 100) << "the charge stays as the front desk wrote it";

    books.collect(Ana, {value("select carregistre from visites where visregistre = :v", {{"v", visit}}).toInt()}, 10);
    books.advance(Luis, 15);
    saveCollection(db, {.insurer = Segurmed, .date = today, .amount = 40, .method = AdvanceInCash});
    EXPECT_THAT(texts("select cobro, pacient, importe from dame_historico_cobros(:d, :d, 1, 1, 1, 1, 1, 0, 99) "
                      "order by cobro, importe",
                      {{"d", today}}),
                ElementsAre("Anticipo|MORA, LUIS|15", "Anticipo mutua|SEGURMED|40", "Cobro|GARCÍA, ANA|10",
                            "Cobro mutua|SEGURMED|60"));
    EXPECT_THAT(texts("select cobro from dame_historico_cobros(:d, :d, 0, 1, 1, 0, 0, 0, 99)", {{"d", today}}),
                ElementsAre("Cobro mutua"));
}

TEST_F(InsurerCollections, EachOperationIsAllOrNothing)
{
    const int visit = insuredVisit({40, 20});
    tickAll();
    const int invoice = invoiceMarch();
    int advance = 0;
    expectAllOrNothing(db, [&] {
        advance = saveCollection(db, {.insurer = Segurmed, .date = today, .amount = 30, .method = AdvanceInCash});
    });
    int direct = 0;
    expectAllOrNothing(db, [&] {
        direct = saveCollection(db, {.invoice = invoice, .date = today, .amount = 15, .method = FromDeposit});
    });
    expectAllOrNothing(db, [&] {
        saveCollection(db, {.key = direct, .invoice = invoice, .date = today, .amount = 25, .method = FromDeposit});
    });
    tickForCollection(db, linesOf(visit)[1], true);
    int items = 0;
    expectAllOrNothing(db, [&] {
        items = saveCollection(db, {.invoice = invoice, .date = today, .method = ByTransfer, .byItems = true});
    });
    expectAllOrNothing(db, [&] { deleteInsurerCollection(db, direct); });
    expectAllOrNothing(db, [&] { deleteInsurerCollection(db, items); });
    expectAllOrNothing(db, [&] { deleteInsurerCollection(db, advance); });
}
