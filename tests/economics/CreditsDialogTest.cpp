#include "LedgerTest.h"
#include "economics/credits/UAbonaments.h"
#include "support/Clinic.h"
#include "support/Grids.h"

namespace {

class CreditsDialog : public WithBooks<Clinic> {
protected:
    bool credit(int charge, const std::function<void(QDialog&)>& drive)
    {
        TFAbonaments dialog;
        onDialog("FAbonaments", drive);
        const bool done = dialog.Mostrar(books.of(charge, "pacregistre").toInt(), charge);
        verifyDialogsSeen();
        return done;
    }
};

}  // namespace

TEST_F(CreditsDialog, ARectifyingInvoiceOfPartOfALineWithPartPaidBack)
{
    db.execute("update s_rangos set editable = 1 where tabla = 'CARREGS' and tipo = 'ABONOS'");
    const int earlier = books.credit(books.invoice(Luis, 30), -30);
    const int used = books.of(earlier, "abono").toInt();
    const int invoice = books.invoice(Ana, 60);
    books.collect(Ana, {invoice}, 60);
    EXPECT_TRUE(credit(invoice, [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "sbGenera"), "Genera Rectificativa");
        EXPECT_EQ(textOf(dialog, "eSerie"), "50");
        EXPECT_FALSE(isEnabled(dialog, "cbTots"));
        EXPECT_FALSE(isEnabled(dialog, "sbGenera"));
        clickCell(dialog, "gLineas", 0, "SELECCIONAR");
        EXPECT_EQ(textOf(dialog, "eImporte"), "-60,00");
        clickCell(dialog, "gLineas", 0, "ABON_IMPORT");
        typeKeys("-20");
        press(Qt::Key_Return);
        EXPECT_EQ(textOf(dialog, "eImporte"), "-20,00");

        type(dialog, "eAbonado", "30");
        expectMessage("El importe a devolver supera el del abono");
        expectMessage("Debes seleccionar una forma de pago");
        click(dialog, "sbGenera");
        type(dialog, "eAbonado", "20");
        choose(dialog, "cbFormaPago", "EFECTIVO");
        type(dialog, "eNumero", QString::number(used));
        expectQuestion("Quieres generar la factura rectificativa o abono ?", Answer::Yes);
        expectMessage("Este número de factura ya existe");
        click(dialog, "sbGenera");
        type(dialog, "eNumero", "");
        expectQuestion("Quieres generar la factura rectificativa o abono ?", Answer::Yes);
        click(dialog, "sbGenera");
    }));
    const int document = value("select max(carregistre) from carregs").toInt();
    EXPECT_EQ(books.of(document, "serie"), 50);
    EXPECT_EQ(books.of(document, "rectifica_fra"), books.of(invoice, "fraregistre"));
    EXPECT_EQ(books.of(document, "total"), -20);
    EXPECT_EQ(books.of(document, "abono"), used + 1);
    EXPECT_EQ(balance(db, Ana), 0) << "20 credited and 20 paid back";
}

TEST_F(CreditsDialog, ALineIsOfferedForWhatIsLeftOfItAndNoFurther)
{
    const int charge = books.charge(Ana, 60);
    books.collect(Ana, {charge}, 60);
    books.credit(charge, -20);
    books.credit(books.charge(Ana, 30), -30);
    EXPECT_TRUE(credit(charge, [&](QDialog& dialog) {
        click(dialog, "cbTots");
        EXPECT_EQ(columnTexts(dialog, "gLineas", "CODI").size(), 1) << "the line credited whole is not offered";
        clickCell(dialog, "gLineas", 0, "SELECCIONAR");
        EXPECT_EQ(textOf(dialog, "eImporte"), "-40,00");
        clickCell(dialog, "gLineas", 0, "ABON_IMPORT");
        typeKeys("-100");
        press(Qt::Key_Return);
        expectQuestion("Quieres generar la factura rectificativa o abono ?", Answer::Yes);
        expectMessage("de «REVISIÓN» quedan 40,00 por abonar");
        click(dialog, "sbGenera");
        clickCell(dialog, "gLineas", 0, "ABON_IMPORT");
        typeKeys("-40");
        press(Qt::Key_Return);
        expectQuestion("Quieres generar la factura rectificativa o abono ?", Answer::Yes);
        click(dialog, "sbGenera");
    }));
    EXPECT_EQ(count("carregs where estat = 4"), 3);
    EXPECT_EQ(balance(db, Ana), 60);
}

TEST_F(CreditsDialog, AnAdvanceIsCreditedNoFurtherThanWhatIsLeftWhenAccepted)
{
    const int advance = books.advance(Ana, 100, true);
    EXPECT_TRUE(credit(advance, [&](QDialog& dialog) {
        EXPECT_FALSE(isShown(dialog, "gLineas"));
        EXPECT_EQ(textOf(dialog, "eResto"), "100,00");
        type(dialog, "eImporte", "40");
        // Another workstation pays 70 out of the deposit meanwhile.
        books.collect(Ana, {books.charge(Ana, 70)}, 70, FromDeposit);
        expectQuestion("Quieres generar la factura rectificativa o abono ?", Answer::Yes);
        expectMessage("El importe supera el resto del anticipo");
        click(dialog, "sbGenera");
        type(dialog, "eImporte", "30");
        expectQuestion("Quieres generar la factura rectificativa o abono ?", Answer::Yes);
        click(dialog, "sbGenera");
    }));
    EXPECT_EQ(deposit(db, Ana), 0);
    EXPECT_EQ(count("carregs where rectifica_bestreta = 1 and total = -30 and serie = 50"), 1);
}

TEST_F(CreditsDialog, LinesOfTwoSeriesCloseTheWindowWithoutWriting)
{
    const int charge = books.charge(Ana, 40);
    const int other = books.charge(Ana, 30);
    db.execute("update carregs set serie = 5 where carregistre = :c", {{"c", other}});
    EXPECT_FALSE(credit(charge, [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "sbGenera"), "Genera Abono");
        click(dialog, "cbTots");
        EXPECT_EQ(columnTexts(dialog, "gLineas", "SERIE").size(), 2);
        clickCell(dialog, "gLineas", 0, "SELECCIONAR");
        clickCell(dialog, "gLineas", 1, "SELECCIONAR");
        expectMessage("Solo se pueden agrupar cargos de la misma serie");
        click(dialog, "sbGenera");
    }));
    EXPECT_EQ(count("carregs where estat = 4"), 0);
}
