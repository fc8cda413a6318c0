#include "Invariants.h"
#include "LedgerTest.h"
#include "SettlementBooks.h"
#include "controls/grid/DadesGridFooter.h"
#include "core/windows/ModuleWindows.h"
#include "economics/cash/UContabilidad.h"
#include "economics/settlements/Settlements.h"
#include "economics/settlements/ULiquidacions.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"
#include "support/Tools.h"

#include <QDialog>
#include <QTabWidget>

using namespace economics::settlements;
using testing::HasSubstr;

namespace {

class SettlementsWindow : public WithBooks<Clinic> {
protected:
    SettlementsWindow()
    {
        setup.terms();
        run("insert into s_usuaris_rc (usrregistre, prfregistre) values (0, 1);"
            "insert into s_usuaris_rc (usrregistre, prfregistre) values (0, 2);"
            "update s_professionals set import_minim = 250, dni = '46200101W' where prfregistre = 1;"
            "update s_empreses set empnif = 'B12345674' where empregistre = 1;");
        setup.marchOfSoler();
    }

    /// What the preview that `action` opens shows, as the text of its PDF.
    QString printed(const std::function<void()>& action)
    {
        QByteArray pdf;
        onDialog("frxPreview", [&](QDialog& preview) {
            pdf = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.pdf();
        });
        action();
        verifyDialogsSeen();
        return QString::fromStdString(pdfText(pdf));
    }

    SettlementBooks setup{db, books};
};

}  // namespace

TEST_F(SettlementsWindow, APendingMonthIsSettledPrintedAndDeleted)
{
    auto& window = *ObrirFormulari<TFLiquidacions>();
    showWindow(window);
    choose(window, "JvDBSearchComboBox1", "SOLER, ELENA");
    EXPECT_THAT(columnTexts(window, "GPendientes", "A_LIQUIDAR"),
                ElementsAre("40,00", "60,00", "15,00", "88,00", "6,00"));
    auto& footer = find<TDadesGridFooter>(window, "DadesGridFooter1");
    EXPECT_EQ(footer.text("A_LIQUIDAR"), "209,00");
    EXPECT_EQ(footer.text("BASE"), "520,00");
    EXPECT_EQ(footer.text("COST_MATERIAL"), "80,00");
    EXPECT_EQ(textOf(window, "eBase"), "250,00") << "his minimum";
    EXPECT_EQ(textOf(window, "eIrpfQuota"), "37,50");

    // An adjustment in its dialog, and a payment on account in the daily book.
    onDialog("FAjustesProf", [&](QDialog& dialog) {
        type(dialog, "eConcepte", "Guardia sábado");
        type(dialog, "eImport", "11");
        click(dialog, "bGrabar");
        EXPECT_THAT(columnTexts(dialog, "DadesGrid1", "LAJIMPORT"), ElementsAre("11,00"));
        click(dialog, "bCerrar");
    });
    click(window, "JvXPButton1");
    verifyDialogsSeen();
    EXPECT_EQ(footer.text("A_LIQUIDAR"), "220,00");

    auto& books = *ObrirFormulari<TFContabilidad>();
    showWindow(books);
    choose(books, "cbBancs", "CAJA");
    onDialog("FGenerar_Movimiento", [&](QDialog& dialog) {
        enter(dialog, "EProfesional", "1");
        type(dialog, "ETexto", "Anticipo de marzo");
        type(dialog, "RxDBCalcEdit1", "100");
        expectQuestion("Anotar movimiento?", Answer::Yes);
        click(dialog, "dxButton1");
    });
    click(books, "dxNuevo");
    verifyDialogsSeen();
    books.close();
    click(window, "bMostrar");
    EXPECT_EQ(textOf(window, "ePagat"), "100,00");
    EXPECT_EQ(textOf(window, "ePendent"), "112,50");

    const QString forecast = printed([&] { click(window, "SpeedButton4"); });
    EXPECT_THAT(forecast.toStdString(), HasSubstr("SOLER, ELENA"));
    EXPECT_THAT(forecast.toStdString(), HasSubstr("Guardia sábado"));
    EXPECT_THAT(forecast.toStdString(), HasSubstr("112,50"));

    expectQuestion("Quieres efectuar la liquidación", Answer::Yes);
    expectMessage("El proceso de liquidación ha finalizado correctamente");
    click(window, "SpeedButton5");
    EXPECT_EQ(count("liquidacions where liqregistre <> 0 and liqbase = 250 and liqtotal = 212.5"), 1);
    EXPECT_TRUE(columnTexts(window, "GPendientes", "A_LIQUIDAR").isEmpty());
    const int visit =
        value("select min(visregistre) from visites_tractaments where liqregistre > 0 and visregistre > 0").toInt();
    EXPECT_REFUSED(undoVisit(db, visit), VisitSettled);

    find<QTabWidget>(window, "PC").setCurrentIndex(2);
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "LIQTOTAL"), ElementsAre("212,50"));
    const QString detail = printed([&] { click(window, "dxButton6"); });
    EXPECT_THAT(detail.toStdString(), HasSubstr("Importe mínimo"));
    EXPECT_THAT(detail.toStdString(), HasSubstr("PUENTE"));
    expectQuestion("Quieres imprimir la factura seleccionada?", Answer::Yes);
    const QString invoice = printed([&] { click(window, "dxPrintFra"); });
    for (const char* part :
         {"SOLER, ELENA", "46200101W", "B12345674", "Nº 1", "01/03/2026 - 31/03/2026", "250,00", "37,50", "212,50"})
        EXPECT_THAT(invoice.toStdString(), HasSubstr(part)) << invoice.toStdString();

    expectQuestion("Quieres eliminar la liquidación de la fecha 31/03/2026 correspondiente a SOLER, ELENA",
                   Answer::Yes);
    expectMessage("La liquidación ha sido eliminada correctamente");
    click(window, "dxBorraLiq");
    EXPECT_EQ(count("liquidacions where liqregistre <> 0"), 0);
    find<QTabWidget>(window, "PC").setCurrentIndex(0);
    EXPECT_EQ(footer.text("A_LIQUIDAR"), "220,00") << "all of it pending again";
    EXPECT_EQ(textOf(window, "ePagat"), "100,00");
}

TEST_F(SettlementsWindow, FromTheDayListItNeitherSettlesNorDeletes)
{
    economics::settlements::settle(
        db, {.period = {.professional = 1, .from = {2026, 3, 1}, .to = {2026, 3, 10}}, .date = today, .company = 1});
    setup.processed(Ana, 30);
    auto& window = *ObrirFormulari<TFLiquidacions>();
    window.Mostrar(1);
    showWindow(window);
    EXPECT_THAT(columnTexts(window, "GPendientes", "A_LIQUIDAR"), ElementsAre("12,00"));
    EXPECT_FALSE(isEnabled(window, "SpeedButton5"));
    EXPECT_TRUE(isEnabled(window, "dxButton1"));
    EXPECT_FALSE(isEnabled(window, "JvDBSearchComboBox1"));
    find<QTabWidget>(window, "PC").setCurrentIndex(2);
    EXPECT_EQ(columnTexts(window, "DadesGrid1", "LIQTOTAL").size(), 1);
    EXPECT_TRUE(isEnabled(window, "dxPrintFra"));
    EXPECT_FALSE(isEnabled(window, "dxBorraLiq"));
    EXPECT_FALSE(isEnabled(window, "RadioButton2"));
}

TEST_F(SettlementsWindow, ASettledAdjustmentIsNeitherChangedNorDeleted)
{
    saveAdjustment(db, {.professional = 1, .date = {2026, 3, 5}, .text = "Guardia", .amount = 25});
    economics::settlements::settle(
        db, {.period = {.professional = 1, .from = {2026, 3, 1}, .to = {2026, 3, 31}}, .date = today, .company = 1});
    auto& window = *ObrirFormulari<TFLiquidacions>();
    showWindow(window);
    choose(window, "JvDBSearchComboBox1", "SOLER, ELENA");
    onDialog("FAjustesProf", [&](QDialog& dialog) {
        EXPECT_TRUE(columnTexts(dialog, "DadesGrid1", "LAJIMPORT").isEmpty()) << "only the pending ones";
        click(dialog, "ckPendents");
        EXPECT_THAT(columnTexts(dialog, "DadesGrid1", "LAJIMPORT"), ElementsAre("25,00"));
        type(dialog, "eImport", "30");
        expectMessage("El ajuste ya ha sido liquidado");
        click(dialog, "bGrabar");
        expectQuestion("Quieres borrar el registro ?", Answer::Yes);
        expectMessage("El ajuste ya ha sido liquidado");
        click(dialog, "bBorrar");
        click(dialog, "bCerrar");
    });
    click(window, "JvXPButton1");
    verifyDialogsSeen();
    EXPECT_EQ(value("select lajimport from liquidacions_ajustos where lajtipus = 6"), 25);
}

TEST_F(SettlementsWindow, TheMaterialStillToComeIsReceivedFromItsPageUnlessSettled)
{
    setup.processed(Luis, 300, Bridge);
    auto& window = *ObrirFormulari<TFLiquidacions>();
    showWindow(window);
    choose(window, "JvDBSearchComboBox1", "SOLER, ELENA");
    find<QTabWidget>(window, "PC").setCurrentIndex(1);
    EXPECT_THAT(columnTexts(window, "GMaterial", "PACNOMCOMPLERT"), ElementsAre("MORA, LUIS"));
    onDialog("FRecepcion", [&](QDialog& dialog) { dialog.reject(); });
    doubleClickAt(*find<TDadesGrid>(window, "GMaterial").viewport(), {20, 10});
    verifyDialogsSeen();

    click(window, "rbRebuts");
    EXPECT_THAT(columnTexts(window, "GMaterial", "IMPORTE"), ElementsAre("80,00"));
    economics::settlements::settle(
        db, {.period = {.professional = 1, .from = {2026, 3, 1}, .to = {2026, 3, 31}}, .date = today, .company = 1});
    click(window, "rbPendents");
    expectMessage("La liquidación ya ha sido efectuada");
    doubleClickAt(*find<TDadesGrid>(window, "GMaterial").viewport(), {20, 10});
}
