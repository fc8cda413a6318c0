/*
 * Works the dialogs that collect, advance, refund and transfer a patient's money, then checks the
 * charges, deposits and audit entries they leave behind. Each test registers a function that
 * operates the dialog and then calls `Mostrar`, which returns true when the operation was carried
 * out. Some of these functions also write through `books` while the dialog is open, so that the
 * figures it loaded are out of date when it is accepted. Amounts pass through the dialog as the
 * user's text and are compared with the balances read back from the database.
 */
#include "LedgerTest.h"
#include "economics/collections/UCobrosPagos.h"
#include "economics/collections/UTraspasSaldo.h"
#include "support/Clinic.h"
#include "support/Grids.h"

namespace {

/// The desk of a small clinic, where a second workstation (`db`) may write while a dialog is open.
class Desk : public WithBooks<Clinic> {
protected:
    /// Opens the collections dialog, lets `drive` work it, and returns what Mostrar returned.
    bool collections(int mode, const std::function<void(QDialog&)>& drive, int charge = 0)
    {
        // A new dialog for each call, so nothing typed or ticked carries over. `Carrec` and
        // `TotalCarrec` have to be set before `Mostrar`; with `charge` 0 they keep their defaults,
        // as for an advance or a refund.
        TFCobrosPagos dialog;
        if (charge != 0) {
            dialog.Carrec = charge;
            dialog.TotalCarrec = books.of(charge, "total").toDecimal();
        }
        // Registered first because `Mostrar` returns only once the dialog is closed, and it is
        // `drive` that closes it.
        onDialog("FCobrosPagos", drive);
        const bool done = dialog.Mostrar(Ana, mode);
        verifyDialogsSeen();
        return done;
    }
};

}  // namespace

TEST_F(Desk, ACollectionIsCheckedAgainWhenAcceptedAndSpreadOverTheTickedCharges)
{
    const std::vector charges{books.charge(Ana, 40), books.charge(Ana, 30), books.charge(Ana, 50)};
    EXPECT_TRUE(collections(
        TFCobrosPagos::Cobro,
        [&](QDialog& dialog) {
            EXPECT_EQ(textOf(dialog, "lbTitol"), "Cobro cargos multiples");
            // The charge the dialog was opened for is the third, and it comes already ticked; the
            // other two are offered unticked.
            EXPECT_THAT(columnTexts(dialog, "gCarrecs", "SELEC"), ElementsAre("0", "0", "1"));
            EXPECT_EQ(textOf(dialog, "eImporteCobrar"), "50,00");
            clickCell(dialog, "gCarrecs", 0, "SELEC");
            clickCell(dialog, "gCarrecs", 1, "SELEC");
            // 50 plus the 40 and 30 just ticked.
            EXPECT_EQ(textOf(dialog, "eImporteCobrar"), "120,00");
            EXPECT_FALSE(isEnabled(dialog, "abOK")) << "no amount yet";
            // The ticked charges are positive, so a negative amount is refused however small it
            // is.
            type(dialog, "eImporte", "-10");
            expectMessage("No se admiten importes de distinto signo");
            click(dialog, "abOK");

            // Another workstation takes 30 of the oldest charge meanwhile: 120 is no longer pending.
            books.collect(Ana, {charges[0]}, 30);
            // The dialog still shows 120, but only 10 + 30 + 50 = 90 is pending now. The refusal
            // proves that the amount is compared with fresh figures on accepting.
            type(dialog, "eImporte", "120");
            expectMessage("El importe es superior al pendiente de cobrar");
            click(dialog, "abOK");
            // A refusal leaves the dialog open, so the amount can be corrected.
            EXPECT_TRUE(dialog.isVisible());
            type(dialog, "eImporte", "60");
            click(dialog, "abOK");
        },
        charges[2]));
    // The 60 is spread from the oldest charge on: the 10 left of the first, the 30 of the second,
    // and the remaining 20 on the third. The highest key picks the dialog's own collection and not
    // the one made meanwhile.
    EXPECT_THAT(texts("select cast(import_parcial as integer), multi from cobraments_carregs "
                      "where cobregistre = (select max(cobregistre) from cobraments) order by carregistre"),
                ElementsAre("10|M", "30|M", "20|M"));
    EXPECT_EQ(count("carregs where selec = 1"), 0) << "the ticks are the dialog's own";
}

TEST_F(Desk, PayingOutOfTheDepositDrawsOnTheChosenAdvance)
{
    books.advance(Ana, 50);
    // The key is kept because this smaller advance, and not the older one of 50, is to be drawn
    // on.
    const int small = books.advance(Ana, 20);
    const int charge = books.charge(Ana, 80);
    EXPECT_TRUE(collections(
        TFCobrosPagos::Cobro,
        [&](QDialog& dialog) {
            EXPECT_FALSE(isShown(dialog, "lbDiposit"));
            choose(dialog, "cbFormaPago", "CARGO AL DEPÓSITO");
            // Appears only once the deposit is chosen as the form of payment, with the sum of both
            // advances, 50 + 20.
            EXPECT_EQ(textOf(dialog, "lbDiposit"), "Depósito disponible  70,00");
            EXPECT_FALSE(isShown(dialog, "gDiposits"));
            click(dialog, "cbManual");
            EXPECT_TRUE(isShown(dialog, "gDiposits"));
            // Row 1 is the advance of 20.
            clickCell(dialog, "gDiposits", 1, "CARDATA");
            // 30 is within the deposit of 70 but above the 20 of the advance selected, and the
            // latter is the limit when choosing by hand.
            type(dialog, "eImporte", "30");
            expectMessage("excede el saldo disponible del depósito seleccionado");
            click(dialog, "abOK");
            type(dialog, "eImporte", "20");
            click(dialog, "abOK");
        },
        charge));
    // The chosen advance is used up, the one of 50 is untouched, and 80 - 20 = 60 of the charge is
    // still pending.
    EXPECT_EQ(advanceLeft(db, Ana, small), 0);
    EXPECT_EQ(deposit(db, Ana), 50);
    EXPECT_EQ(books.of(charge, "pendent_cobrar"), 60);
}

TEST_F(Desk, AnInvoicedAdvanceThenARefundWithinTheBalanceDrawsOnIt)
{
    EXPECT_TRUE(collections(TFCobrosPagos::Anticipo, [&](QDialog& dialog) {
        EXPECT_FALSE(isShown(dialog, "gCarrecs"));
        EXPECT_FALSE(isShown(dialog, "eNumFactura"));
        choose(dialog, "cbFormaPago", "ANTICIPO CON TARJETA");
        type(dialog, "eImporte", "0");
        // Zero is not an amount, so the dialog can't be accepted yet.
        EXPECT_FALSE(isEnabled(dialog, "abOK"));
        click(dialog, "cbFacturar");
        // The invoice number is shown only after asking for an invoice, and starts at 0.
        EXPECT_EQ(textOf(dialog, "eNumFactura"), "0");
        type(dialog, "eImporte", "80");
        click(dialog, "abOK");
    }));
    // The advance is itself stored as a charge, tied to its invoice through `fraregistre`.
    EXPECT_EQ(count("carregs where estat = 3 and fraregistre = 1 and total = 80"), 1);
    EXPECT_EQ(audited("GESTION ECONOMICA", "ANTICIPO"), 1);

    EXPECT_TRUE(collections(TFCobrosPagos::Reintegro, [&](QDialog& dialog) {
        // A refund is offered the whole balance, here the 80 just paid in.
        EXPECT_EQ(textOf(dialog, "eImporteCobrar"), "80,00");
        type(dialog, "eImporte", "-5");
        // Leaving the field is what turns the negative amount into 0,00; a refund is entered as a
        // positive figure.
        press(Qt::Key_Tab);
        EXPECT_EQ(textOf(dialog, "eImporte"), "0,00");
        // One cent above the balance, to test the limit exactly.
        type(dialog, "eImporte", "80.01");
        expectMessage("Se supera el saldo disponible del paciente");
        click(dialog, "abOK");
        type(dialog, "eImporte", "30");
        click(dialog, "abOK");
    }));
    EXPECT_EQ(deposit(db, Ana), 50);
    // Recorded as a charge with the opposite sign, -30, which lowers the deposit from 80 to 50.
    EXPECT_EQ(count("carregs where rectifica_bestreta = 1 and total = -30"), 1);
    EXPECT_EQ(audited("GESTION ECONOMICA", "REINTEGRO"), 1);
}

TEST_F(Desk, CancellingRecordsNothing)
{
    const int charge = books.charge(Ana, 40);
    EXPECT_FALSE(collections(
        TFCobrosPagos::Cobro,
        [&](QDialog& dialog) {
            // The amount is a valid one, so it is the cancel button alone that keeps it from being
            // recorded.
            type(dialog, "eImporte", "40");
            click(dialog, "abCancel");
        },
        charge));
    EXPECT_EQ(count("cobraments"), 0);
}

TEST_F(Desk, ATransferNeedsAnotherPatientAReasonAndTheBalanceWhenAccepted)
{
    // Two advances, so the 80 to be transferred has to come out of more than one of them.
    books.advance(Ana, 30, true);
    books.advance(Ana, 50);
    int refundDocument = 0;
    onDialog("FTraspasSaldo", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "ePacientOrigen"), "GARCÍA, ANA");
        // 101 is Ana herself. Amount and reason are already valid, so only the destination can be
        // keeping the button disabled.
        enter(dialog, "ePacientDesti", "101");
        type(dialog, "eImport", "80");
        type(dialog, "mMotiu", "Para el tratamiento de su hijo Luis, que empieza la ortodoncia este mes");
        EXPECT_FALSE(isEnabled(dialog, "abOK")) << "not to the origin";
        enter(dialog, "ePacientDesti", "102");
        // One cent over the 30 + 50 available.
        type(dialog, "eImport", "80.01");
        EXPECT_FALSE(isEnabled(dialog, "abOK"));
        type(dialog, "eImport", "80");
        // Four characters are too few for a reason, with everything else in order.
        type(dialog, "mMotiu", "abcd");
        EXPECT_FALSE(isEnabled(dialog, "abOK"));
        type(dialog, "mMotiu", "Para el tratamiento de su hijo Luis, que empieza la ortodoncia este mes");
        EXPECT_TRUE(isEnabled(dialog, "abOK"));

        // Meanwhile the origin spends 10 of the deposit at another workstation.
        books.collect(Ana, {books.charge(Ana, 10)}, 10, FromDeposit);
        expectQuestion("Quieres realizar el traspaso ?", Answer::Yes);
        // The message follows the question: the balance is read again after the user has
        // confirmed, and by then it is 70.
        expectMessage("El importe a traspasar es superior al saldo disponible");
        click(dialog, "abOK");
        type(dialog, "eImport", "70");
        expectQuestion("Quieres realizar el traspaso ?", Answer::Yes);
        click(dialog, "abOK");
    });
    // `refundDocument` is filled in by the call with the document created on the origin's side.
    EXPECT_TRUE(TFTraspasSaldo().Mostrar(Ana, refundDocument, 80));
    EXPECT_EQ(books.of(refundDocument, "estat"), 5);
    // The long reason must be stored whole, not cut short.
    EXPECT_EQ(books.of(refundDocument, "traspas_motiu"),
              "Para el tratamiento de su hijo Luis, que empieza la ortodoncia este mes");
    EXPECT_EQ(deposit(db, Luis), 70);
    EXPECT_EQ(deposit(db, Ana), 0);
    EXPECT_EQ(audited("GESTION ECONOMICA", "TRASPASO SALDO ANTICIPO"), 1);
}

TEST_F(Desk, ACreditIsReturnedIntoTheDepositOnlyWhole)
{
    const int paid = books.charge(Ana, 100);
    books.collect(Ana, {paid}, 100);
    // The charge was paid in full, so the credit leaves 100 to give back, which the dialog shows
    // as a pending amount of -100.
    const int credit = books.credit(paid, -100);
    EXPECT_TRUE(collections(
        TFCobrosPagos::Cobro,
        [&](QDialog& dialog) {
            EXPECT_EQ(textOf(dialog, "lbTitol"), "Devoluciones a pacientes");
            EXPECT_EQ(textOf(dialog, "eImporteCobrar"), "-100,00");
            choose(dialog, "cbFormaPago", "ABONO AL DEPÓSITO");
            // Negative amounts are right here because the pending amount is negative too. What is
            // refused is the part: into the deposit the credit goes whole or not at all.
            type(dialog, "eImporte", "-50");
            expectMessage("No se permiten hacer devoluciones parciales por ABONO AL DEPOSITO");
            click(dialog, "abOK");
            type(dialog, "eImporte", "-100");
            click(dialog, "abOK");
        },
        credit));
    EXPECT_EQ(deposit(db, Ana), 100);
    EXPECT_EQ(books.of(credit, "pendent_cobrar"), 0);
}

TEST_F(Desk, AnAdvanceOnABudgetSettlesItsDownPaymentAndStaysWithinItsTotal)
{
    db.execute("insert into pressupostos (preregistre, pacregistre) values (7, 1)");
    // The down payment, of type 'C', from which the dialog takes the amount it proposes.
    db.execute("insert into pressupostos_quotes (quoregistre, preregistre, tipus, total) values (70, 7, 'C', 120)");
    // Built by hand because `collections` can set only a charge, and because `document()` is read
    // after the dialog has closed.
    TFCobrosPagos dialog;
    dialog.Pressupost = 7;
    dialog.TotalPressupost = 300;
    onDialog("FCobrosPagos", [&](QDialog& shown) {
        EXPECT_EQ(textOf(shown, "eImporte"), "120,00");
        // The limit is the budget's total of 300, not the down payment of 120, and is exceeded by
        // one cent.
        type(shown, "eImporte", "300.01");
        expectMessage("La entrega a cuenta no puede superar el total del presupuesto");
        click(shown, "abOK");
        type(shown, "eImporte", "120");
        click(shown, "abOK");
    });
    EXPECT_TRUE(dialog.Mostrar(Ana, TFCobrosPagos::Anticipo));
    // Accepting the advance writes its document into the instalment, which is how the down payment
    // is marked as settled.
    EXPECT_EQ(value("select carregistre from pressupostos_quotes where quoregistre = 70"), dialog.document());
    EXPECT_EQ(books.of(dialog.document(), "preregistre"), 7);
    EXPECT_EQ(deposit(db, Ana), 120);
}
