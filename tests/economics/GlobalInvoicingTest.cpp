/*
 * Drives the global invoicing window through its widgets and checks the outcome in both the window
 * and the database. Each test creates charges through the books helper, opens the window, lets
 * sbCalcular choose the rows and sbFacturar issue the invoices, then reads the charges back. One
 * test goes on to void the invoices, the other to renumber a provisional one. Expected dialogs are
 * registered before the click that raises them.
 */
#include "LedgerTest.h"
#include "core/session/Storage.h"
#include "core/windows/ModuleWindows.h"
#include "economics/invoicing/UFactGlobal.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

class GlobalInvoicing : public WithBooks<Clinic> {
protected:
    // Call this once the charges and stored options are in place, since the tests read the grid
    // straight after opening, with no reload step.
    TFFactGlobal& open()
    {
        auto& window = *ObrirFormulari<TFFactGlobal>();
        showWindow(window);
        return window;
    }
};

}  // namespace

TEST_F(GlobalInvoicing, TheCeilingsPreselectAndEachPatientsInvoiceKeepsToOneSeries)
{
    const std::vector ana{books.charge(Ana, 60), books.charge(Ana, 30), books.charge(Ana, 20)};
    const int other = books.charge(Luis, 40, 2);  // series 3
    const int luis = books.charge(Luis, 25);
    auto& window = open();
    EXPECT_EQ(columnTexts(window, "gCarrecs", "IMPORTE").size(), 4) << "series 0 only";
    // cbSeries starts ticked and limits the grid to series 0. This click clears it, which brings
    // in Luis's 40,00 and explains the 0 saved for it on closing.
    click(window, "cbSeries");
    EXPECT_THAT(columnTexts(window, "gCarrecs", "IMPORTE"), ElementsAre("60,00", "30,00", "20,00", "40,00", "25,00"));
    EXPECT_FALSE(isEnabled(window, "sbFacturar"));

    click(window, "sbCalcular");
    // Ana's 60 and 30 fit under her ceiling, but adding 20 would make 110, so that row stays out.
    // The total is 60 + 30 + 40 + 25 = 155.
    EXPECT_THAT(columnTexts(window, "gCarrecs", "SELECCION"), ElementsAre("1", "1", "0", "1", "1"));
    EXPECT_EQ(textOf(window, "eTotalFacturar"), "155,00");
    clickCell(window, "gCarrecs", 1, "SELECCION");
    EXPECT_EQ(textOf(window, "eTotalFacturar"), "125,00");
    clickCell(window, "gCarrecs", 1, "SELECCION");

    click(window, "rbPorPaciente");
    EXPECT_TRUE(find<QRadioButton>(window, "rbFechaIndicada").isChecked());
    EXPECT_FALSE(isEnabled(window, "rbFechaCobro"));
    // The date is checked on sbFacturar, before the irreversible question, so only the refusal
    // message is expected here.
    type(window, "eFechaFactura", "28/02/2026");
    expectMessage("La fecha de la factura es anterior al inicio o no es válida");
    click(window, "sbFacturar");

    // Another workstation invoices Ana's first charge meanwhile.
    const int taken = issueInvoice(db, {.charges = {ana[0]}, .date = today});
    type(window, "eFechaFactura", "31/03/2026");
    expectQuestion("Proceso IRREVERSIBLE", Answer::Yes);
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(window, "sbFacturar");

    // The grid still has ana[0] selected, yet the run must leave its existing invoice alone and
    // number onwards from it. Series 3 counts separately and starts at 1.
    EXPECT_EQ(books.of(ana[0], "fraregistre"), taken);
    EXPECT_EQ(books.of(ana[1], "fraregistre"), taken + 1);
    EXPECT_EQ(books.of(ana[1], "fradata"), QDate(2026, 3, 31));
    EXPECT_EQ(books.of(ana[2], "fraregistre"), 0);
    EXPECT_EQ(books.of(luis, "fraregistre"), taken + 2);
    EXPECT_EQ(books.of(other, "serie"), 3) << "Luis's two series make two invoices";
    EXPECT_EQ(books.of(other, "fraregistre"), 1);
    // This includes the 60 invoiced elsewhere; the run itself added 30 + 40 + 25 = 95.
    EXPECT_EQ(textOf(window, "eTotalFacturado"), "155,00");

    expectQuestion("Quieres anular las facturas emitidas", Answer::Yes);
    expectMessage("Se han anulado las facturas del período y series seleccionados");
    click(window, "sbDesfacturar");
    // Voiding goes by period and series, so the other workstation's invoice is cleared as well.
    EXPECT_EQ(count("carregs where fraregistre <> 0"), 0);
    window.close();
    settle();
    EXPECT_EQ(core::storedText(db, "FFactGlobal_0"), "dxCBCobrado,0,cbDataCobro,0,cbSeries,0");
}

TEST_F(GlobalInvoicing, OnlyCollectedChargesAreDatedOnTheirCollection)
{
    const int paid = books.charge(Ana, 40);
    books.charge(Ana, 30);
    books.collect(Ana, {paid}, 40);
    db.execute("update cobraments set cobdata = '2026-03-12'");
    // Stored before opening because the window restores its checkboxes from this text; dxCBCobrado
    // at 1 hides Ana's uncollected 30.
    core::storeText(db, "FFactGlobal_0", "dxCBCobrado,1,cbDataCobro,0,cbSeries,1");
    auto& window = open();
    EXPECT_TRUE(find<QCheckBox>(window, "dxCBCobrado").isChecked());
    EXPECT_THAT(columnTexts(window, "gCarrecs", "IMPORTE"), ElementsAre("40,00"));
    click(window, "sbCalcular");
    click(window, "rbFechaCobro");
    expectQuestion("Proceso IRREVERSIBLE", Answer::Yes);
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(window, "sbFacturar");
    // The invoice takes the date of the collection set above, not the day of the run.
    EXPECT_EQ(books.of(paid, "fradata"), QDate(2026, 3, 12));

    const int provisional = books.charge(Ana, 15);
    // A fraregistre of -1 marks the charge as provisionally invoiced. Answering No must keep it;
    // answering Yes gives it the number after the paid charge's invoice.
    db.execute("update carregs set fraregistre = -1, fradata = cardata where carregistre = :c", {{"c", provisional}});
    expectQuestion("Quieres RENUMERAR las facturas", Answer::No);
    click(window, "sbRenumerar");
    EXPECT_EQ(books.of(provisional, "fraregistre"), -1);
    expectQuestion("Quieres RENUMERAR las facturas", Answer::Yes);
    expectMessage("Las facturas se han renumerado correctamente");
    click(window, "sbRenumerar");
    EXPECT_EQ(books.of(provisional, "fraregistre"), books.of(paid, "fraregistre").toInt() + 1);
    window.close();
    settle();
}
