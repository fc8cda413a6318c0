#include "LedgerTest.h"
#include "economics/invoicing/UFactAgrup.h"
#include "support/Clinic.h"
#include "support/Grids.h"

namespace {

class GroupedInvoicing : public WithBooks<Clinic> {
protected:
    bool invoice(int charge, const std::function<void(QDialog&)>& drive)
    {
        TFFactAgrup dialog;
        dialog.Carrec = charge;
        dialog.Pacient = books.of(charge, "pacregistre").toInt();
        onDialog("FFactAgrup", drive);
        const bool done = dialog.Mostrar();
        verifyDialogsSeen();
        return done;
    }
};

}  // namespace

TEST_F(GroupedInvoicing, TheMarkedChargesOfTheCompanyShareOneNumberAndThoseInvoicedMeanwhileKeepTheirs)
{
    const int first = books.charge(Ana, 40);
    const int second = books.charge(Ana, 30);
    const int third = books.charge(Ana, 20);
    books.charge(Ana, 50, 2);  // of the other company
    db.execute("update s_rangos set editable = 1 where tabla = 'CARREGS' and tipo = 'FACTURES_PAC'");
    const int used = books.of(books.invoice(Luis, 10), "fraregistre").toInt();
    EXPECT_TRUE(invoice(second, [&](QDialog& dialog) {
        EXPECT_THAT(columnTexts(dialog, "gCarrecs", "IMPORTE"), ElementsAre("20,00", "30,00", "40,00"));
        EXPECT_THAT(columnTexts(dialog, "gCarrecs", "MARCADO"), ElementsAre("0", "1", "0"));
        EXPECT_THAT(columnTexts(dialog, "gLineas", "IMPORTE"), ElementsAre("30,00"));
        click(dialog, "sbDesmarcar");
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar"));
        click(dialog, "sbMarcar");
        EXPECT_EQ(columnTexts(dialog, "gLineas", "IMPORTE").size(), 3);

        type(dialog, "eNumFactura", QString::number(used));
        expectMessage("Este número de factura ya existe");
        click(dialog, "sbGenerar");

        // Another workstation invoices the oldest charge meanwhile.
        issueInvoice(db, {.charges = {first}, .date = today});
        type(dialog, "eNumFactura", "");
        expectQuestion("emitir la factura de los cargos seleccionados", Answer::Yes);
        click(dialog, "sbGenerar");
    }));
    EXPECT_EQ(books.of(first, "fraregistre"), used + 1);
    EXPECT_EQ(books.of(second, "fraregistre"), used + 2);
    EXPECT_EQ(books.of(third, "fraregistre"), used + 2);
    EXPECT_EQ(books.of(third, "exercici"), today.year());
}

TEST_F(GroupedInvoicing, ChargesOfTwoSeriesAreNotGroupedAndACompanyWithoutChargesSaysSo)
{
    const int charge = books.charge(Ana, 40);
    const int other = books.charge(Ana, 30);
    db.execute("update carregs set serie = 5 where carregistre = :c", {{"c", other}});
    EXPECT_FALSE(invoice(charge, [&](QDialog& dialog) {
        click(dialog, "sbMarcar");
        expectMessage("Solo se pueden agrupar cargos de la misma serie");
        click(dialog, "sbGenerar");
        expectMessage("No existen cargos pendientes de facturar");
        choose(dialog, "cbEmpresa", "ORTODONCIA SL");
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar"));
        click(dialog, "sbCancelar");
    }));
    EXPECT_EQ(count("carregs where fraregistre <> 0"), 0);
}
