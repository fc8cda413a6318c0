#include "LedgerTest.h"
#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "economics/insurers/InsurerOperations.h"
#include "economics/insurers/UResumen_Mutuas.h"
#include "platform/base/Files.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"
#include "support/Tools.h"

#include <QTimer>

#include <QListWidget>
#include <QTabWidget>

using testing::HasSubstr;

namespace {

class InsurerWindow : public WithBooks<Clinic> {
protected:
    InsurerWindow()
    {
        run("insert into tarifes (trfregistre, trfdescripcio, trfnif, irpf) values (5, 'SEGURMED', 'A08000001', 15);");
    }

    /// A visit of today processed at the front desk, with one line that the insurer pays.
    void insuredVisit(Decimal price)
    {
        const int visit = books.visit(Ana, {});
        db.execute("update visites_tractaments set trfregistre = 5, importe_mutua = :price where trvregistre = :line",
                   {{"price", price}, {"line", books.addLine(visit, 0)}});
        processVisit(db, {.visit = visit});
    }

    TFResumen_Mutuas& open()
    {
        auto& window = *ObrirFormulari<TFResumen_Mutuas>();
        showWindow(window);
        return window;
    }
};

}  // namespace

TEST_F(InsurerWindow, TheTickedLinesOfTheForecastAreInvoicedAndTheDocumentIsListed)
{
    insuredVisit(40);
    insuredVisit(20);
    auto& window = open();
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), IsEmpty()) << "nothing before an insurer is chosen";
    enter(window, "EditFind1", "5");
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("40,00", "20,00"));

    clickCell(window, "DadesGrid1", 1, "SELECCIONAR");
    EXPECT_EQ(textOf(window, "elImport"), "20,00");
    expectQuestion("Quieres iniciar el proceso de facturación", Answer::Yes);
    click(window, "dxButton1");

    EXPECT_EQ(find<QTabWidget>(window, "PC").currentIndex(), 2);
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), ElementsAre("30-00001"));
    EXPECT_EQ(textOf(window, "eTotal"), "17,00");
    EXPECT_EQ(value("select count(*) from visites_tractaments where factura_mutua = 0 and total_mutua <> 0"), 1);

    expectQuestion("Quieres eliminar el registro seleccionado", Answer::Yes);
    click(window, "dxButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), IsEmpty());
    EXPECT_EQ(balance(db, Ana), 0);
}

TEST_F(InsurerWindow, TheTickAllButtonOnTheTickColumnTicksEveryLineByTheFirstOnesMark)
{
    insuredVisit(40);
    insuredVisit(20);
    auto& window = open();
    EXPECT_FALSE(find<QWidget>(window, "bCheckAll").isVisible()) << "nothing to tick yet";
    enter(window, "EditFind1", "5");
    auto& grid = find<TDadesGrid>(window, "DadesGrid1");
    const QWidget& checkAll = find<QWidget>(window, "bCheckAll");
    ASSERT_TRUE(checkAll.isVisible());
    EXPECT_TRUE(grid.titleRect("SELECCIONAR").contains(checkAll.geometry().center())) << "on the tick column's title";

    clickCell(window, "DadesGrid1", 1, "SELECCIONAR");
    click(window, "bCheckAll");  // the first line is unticked: all are ticked
    EXPECT_EQ(value("select count(*) from visites_tractaments where total_mutua <> 0 and seleccionar = 1"), 2);
    EXPECT_EQ(textOf(window, "elImport"), "60,00");
    click(window, "bCheckAll");
    EXPECT_EQ(value("select count(*) from visites_tractaments where seleccionar = 1"), 0);
    EXPECT_EQ(textOf(window, "elImport"), "0,00");
}

TEST_F(InsurerWindow, AManualDocumentIsWrittenOnItsPageAndARegularisationFillsItsLinesInOneGo)
{
    db.execute("update tarifes_tractament set facturar_mutua = '1', import_mutua = 40 where trfregistre = 5 "
               "and traregistre = 901");
    insuredVisit(40);
    db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0");
    economics::insurers::invoice(db, {.insurer = 5, .company = 1, .from = today, .to = today, .date = today});
    auto& window = open();
    find<QTabWidget>(window, "PC").setCurrentIndex(1);

    click(window, "neInsertar");
    EXPECT_EQ(textOf(window, "eFrmNumero"), "2") << "the run took the first number";
    click(window, "rbTipus_2");
    enter(window, "dbFMutua", "5");
    // Another workstation takes the number proposed meanwhile.
    economics::insurers::saveManualDocument(
        db, {.kind = economics::insurers::Kind::Manual, .company = 1, .insurer = 5, .date = today});
    click(window, "neGravar");
    EXPECT_THAT(texts("select tipus, frmnumero, venciment from tarifes_factures where tipus = 3"),
                ElementsAre("3|3|10/03/2026"));
    EXPECT_THAT(columnTexts(window, "DadesGrid7", "FRMNUMEROTXT"), ElementsAre("30-00002", "30-00003"));

    db.execute("update tarifes_tractament set import_mutua = 44 where trfregistre = 5 and traregistre = 901");
    onDialog("FFraMutRegul", [&](QDialog& dialog) {
        EXPECT_FALSE(isEnabled(dialog, "dxButton2"));
        type(dialog, "DtLabel1", "01/01/2026");
        click(dialog, "dxButton2");
        EXPECT_THAT(columnTexts(dialog, "DadesGrid1", "IMPORT_A_REGULAR"), ElementsAre("4,00"));
        expectQuestion("Quieres generar la factura de regularización", Answer::Yes);
        click(dialog, "JvXPButton1");
    });
    click(window, "JvXPButton7");
    verifyDialogsSeen();
    EXPECT_THAT(columnTexts(window, "DadesGrid6", "TEXTE"), ElementsAre(" Regularización factura 30-00001"));
    EXPECT_EQ(textOf(window, "eTotalNet"), "3,40");

    EXPECT_FALSE(isEnabled(window, "nvInsertar")) << "the generated lines stand as they were written";
    EXPECT_FALSE(isEnabled(window, "JvXPButton7")) << "until the next header button";
    click(window, "neRefrescar");
    EXPECT_TRUE(isEnabled(window, "JvXPButton7"));
    click(window, "nePrimer");
    EXPECT_EQ(textOf(window, "eFrmNumero"), "2");
    EXPECT_FALSE(isEnabled(window, "nvInsertar")) << "nor are lines written by hand while the window is open";
}

TEST_F(InsurerWindow, ManualDocumentsAndTheirLinesAreKeptWithTheirNavigatorsAndEachChangeIsAudited)
{
    auto& window = open();
    find<QTabWidget>(window, "PC").setCurrentIndex(1);
    click(window, "nvInsertar");
    EXPECT_FALSE(isEnabled(window, "nvGravar")) << "no document to put a line on";
    EXPECT_TRUE(isEnabled(window, "neInsertar"));

    click(window, "neInsertar");
    enter(window, "dbFMutua", "5");
    type(window, "dtVenciment", "01/01/2020");
    expectMessage("La fecha del vencimiento no puede ser inferior a la fecha de la factura");
    click(window, "neGravar");
    EXPECT_TRUE(isEnabled(window, "neCancelar")) << "a refused save leaves the document being written";
    EXPECT_FALSE(isEnabled(window, "nvInsertar")) << "nor lines while the header is written";
    type(window, "dtVenciment", "");
    click(window, "neGravar");
    EXPECT_THAT(texts("select tipus, frmnumero from tarifes_factures where frmregistre > 0"), ElementsAre("1|1"));

    click(window, "nvInsertar");
    EXPECT_FALSE(isEnabled(window, "neInsertar")) << "the header waits while a line is written";
    type(window, "eImporte", "10");
    type(window, "eObservaciones", "GASTOS");
    click(window, "nvGravar");
    EXPECT_THAT(columnTexts(window, "DadesGrid6", "TEXTE"), ElementsAre(" GASTOS"));
    click(window, "nvEditar");
    type(window, "eUnitats", "2");
    click(window, "nvGravar");
    EXPECT_EQ(textOf(window, "eTotalNet"), "17,00") << "20,00 less the insurer's withholding";
    expectQuestion("Quieres borrar el registro ?", Answer::Yes);
    click(window, "nvEsborrar");
    EXPECT_THAT(columnTexts(window, "DadesGrid6", "TEXTE"), IsEmpty());

    expectQuestion("Quieres borrar el Registro ?", Answer::Yes);
    click(window, "neEsborrar");
    verifyDialogsSeen();
    EXPECT_EQ(value("select count(*) from tarifes_factures where frmregistre > 0"), 0);
    EXPECT_THAT(texts("select operacio from s_auditoria where seccio = 'FACTURAS MUTUA MANUALES' order by registre"),
                ElementsAre("Insertar", "Eliminar"));
}

TEST_F(InsurerWindow, TheInvoiceIsMadeOutToTheInsurerAndAProformaSaysItIsNoInvoice)
{
    run("update tarifes set trfadreca = 'AV. DIAGONAL 1' where trfregistre = 5;"
        "update s_empreses set empnif = 'B66000001', empadreca = 'C. MAJOR 3' where empregistre = 1;");
    insuredVisit(40);
    insuredVisit(20);
    db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0");
    const int proforma = economics::insurers::invoice(db, {.insurer = 5,
                                                           .company = 1,
                                                           .from = {2026, 3, 1},
                                                           .to = {2026, 3, 31},
                                                           .date = {2026, 3, 31},
                                                           .due = {2026, 4, 30},
                                                           .proforma = true})
                             ->first;
    const QString master = "Select * from tarifes_factures where frmregistre=" + QString::number(proforma);
    EXPECT_THAT(printListing(1350, master).text().toStdString(),
                AllOf(HasSubstr("Este documento no es una factura"), HasSubstr("PF2026-00001"), HasSubstr("51,00")));

    economics::insurers::convertProforma(db, proforma, {2026, 3, 31}, {2026, 4, 30});
    const Printed invoice = printListing(1290, master);
    EXPECT_THAT(invoice.text().toStdString(),
                AllOf(HasSubstr("Nº 30-00001"), HasSubstr("NIF A08000001"), HasSubstr("NIF B66000001"),
                      HasSubstr("SEGURMED"), HasSubstr("Base exenta de IVA|60,00"), HasSubstr("Retención de IRPF"),
                      HasSubstr("-9,00"), HasSubstr("Importe a pagar|51,00"), HasSubstr("30/04/2026")));

    EXPECT_THAT(pdfText(invoice.pdf()), AllOf(HasSubstr("30-00001"), HasSubstr("A08000001"), HasSubstr("60,00"),
                                              HasSubstr("9,00"), HasSubstr("51,00")));
}

TEST_F(InsurerWindow, TheForecastIsPrintedAsFilteredOnTheWindow)
{
    insuredVisit(40);
    const int pending = books.visit(Luis, {});
    db.execute("update visites_tractaments set trfregistre = 5, importe_mutua = 25 where trvregistre = :line",
               {{"line", books.addLine(pending, 0)}});
    processVisit(db, {.visit = pending, .authorisation = 2});
    auto& window = open();
    enter(window, "EditFind1", "5");
    clickCell(window, "DadesGrid1", 0, "SELECCIONAR");
    const auto printed = [&] {
        QString text;
        onDialog("frxPreview", [&](QDialog& preview) {
            text = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.text();
        });
        click(window, "dxButton3");
        verifyDialogsSeen();
        return text.toStdString();
    };

    // "Chipcard" leaves out the visit whose authorisation is pending.
    EXPECT_THAT(printed(),
                AllOf(HasSubstr("Mutua: SEGURMED"), HasSubstr("GARCÍA, ANA|REVISIÓN|ODONTOLOGÍA|1|40,00|40,00|40,00"),
                      HasSubstr("Total|1|40,00|40,00"), Not(HasSubstr("25,00"))));
    click(window, "rbVolant_3");
    EXPECT_THAT(printed(),
                AllOf(HasSubstr("MORA, LUIS|REVISIÓN|ODONTOLOGÍA|1|25,00|25,00\n"), HasSubstr("Total|2|65,00|40,00")))
        << "the unticked line adds nothing to what is invoiced";
}

TEST_F(InsurerWindow, TheForecastKeepsToTheSpecialitiesAndAuthorisationsChosenAndTakesManualConcepts)
{
    run("insert into moduls (modregistre, modnom) values (2, 'ORTODONCIA');"
        "insert into tractaments (traregistre, tracodi, tranom, modregistre, trapvp) values (905, 'BRK', 'BRACKETS', 2, 900);");
    insuredVisit(40);
    const int braces = books.visit(Luis, {});
    db.execute("update visites_tractaments set trfregistre = 5, importe_mutua = 300 where trvregistre = :line",
               {{"line", books.addLine(braces, 0, 905)}});
    processVisit(db, {.visit = braces, .authorisation = 2});

    auto& window = open();
    EXPECT_FALSE(isEnabled(window, "JvXPButton3"));
    enter(window, "EditFind1", "5");
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("40,00")) << "chip cards only";
    click(window, "rbVolant_3");
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("40,00", "300,00"));
    click(window, "rbVolant_2");
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("300,00"));
    click(window, "rbVolant_3");

    auto& specialities = find<QListWidget>(window, "clEspe");
    specialities.findItems("ORTODONCIA", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("300,00"));
    EXPECT_EQ(textOf(window, "lEspecialitats"), "[ORTODONCIA]");
    click(window, "AdvGlowButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("40,00", "300,00"));

    onDialog("FConceptosManuales", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eMutua"), "SEGURMED");
        type(dialog, "eImport", "15");
        type(dialog, "eObservacions", "INFORME PERICIAL");
        click(dialog, "bGrabar");
        EXPECT_THAT(columnTexts(dialog, "DadesGrid2", "TEXTE"), ElementsAre(" INFORME PERICIAL"));
        dialog.reject();
    });
    click(window, "JvXPButton3");
    verifyDialogsSeen();
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("40,00", "300,00", "15,00"));
    EXPECT_EQ(value("select data from visites_tractaments where visregistre = 0 and trfregistre = 5"),
              QDate(2026, 3, 31))
        << "a new concept takes the last day of the period";
}

TEST_F(InsurerWindow, CollectionsAreKeptWithTheirNavigatorAndTicksAreTakenOnlyWhileOneByItemsIsEntered)
{
    insuredVisit(40);
    insuredVisit(20);
    db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0");
    economics::insurers::invoice(db, {.insurer = 5, .company = 1, .from = today, .to = today, .date = today});
    auto& window = open();
    find<QTabWidget>(window, "PC").setCurrentIndex(3);
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "PENDIENTE"), ElementsAre("51,00"));

    click(window, "RadioButton5");
    expectMessage("Debe indicar una mutua");
    click(window, "nvInsertar");
    EXPECT_FALSE(isEnabled(window, "nvGravar")) << "no advance without its insurer";

    click(window, "RadioButton3");
    EXPECT_FALSE(isShown(find<QWidget>(window, "NavVc2"), "nvEditar")) << "a collection by items is entered afresh";
    clickCell(window, "DadesGrid3", 1, "SELEC_COBRO");
    EXPECT_EQ(value("select count(*) from visites_tractaments where selec_cobro <> 0"), 0) << "nothing being entered";
    EXPECT_FALSE(isShown(window, "bCheckAll2"));
    click(window, "nvInsertar");
    EXPECT_FALSE(isEnabled(window, "RadioButton4")) << "the kind stays while the collection is written";
    find<QTabWidget>(window, "PC").setCurrentIndex(0);
    EXPECT_EQ(find<QTabWidget>(window, "PC").currentIndex(), 3) << "and so does the page";
    EXPECT_FALSE(isEnabled(window, "eImportCobro")) << "what the ticked lines owe";
    const auto& lines = find<TDadesGrid>(window, "DadesGrid3");
    ASSERT_TRUE(isShown(window, "bCheckAll2"));
    EXPECT_TRUE(lines.titleRect("SELEC_COBRO").contains(find<QWidget>(window, "bCheckAll2").geometry().center()));
    clickCell(window, "DadesGrid3", 1, "SELEC_COBRO");
    EXPECT_EQ(textOf(window, "eImportCobro"), "17,00");
    click(window, "bCheckAll2");  // the first line is unticked: all are ticked
    EXPECT_EQ(textOf(window, "eImportCobro"), "51,00");
    click(window, "bCheckAll2");
    EXPECT_EQ(textOf(window, "eImportCobro"), "0,00");
    clickCell(window, "DadesGrid3", 1, "SELEC_COBRO");
    click(window, "nvCancelar");
    EXPECT_EQ(value("select count(*) from visites_tractaments where selec_cobro <> 0"), 0) << "a cancel clears them";
    EXPECT_TRUE(isEnabled(window, "RadioButton4"));

    click(window, "nvInsertar");
    clickCell(window, "DadesGrid3", 1, "SELEC_COBRO");
    enter(window, "dbFormaPago", "2");
    click(window, "nvGravar");
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "PENDIENTE"), ElementsAre("34,00"));
    EXPECT_THAT(columnTexts(window, "DadesGrid3", "COBRADO_MUT"), ElementsAre("0,00", "17,00"));

    click(window, "RadioButton4");
    click(window, "nvInsertar");
    type(window, "eImportCobro", "34,01");
    expectMessage("El importe es superior al pendiente de cobrar");
    click(window, "nvGravar");
    EXPECT_TRUE(isEnabled(window, "nvCancelar")) << "a refused save leaves the collection being written";
    type(window, "eImportCobro", "34");
    click(window, "nvGravar");
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "PENDIENTE"), IsEmpty()) << "nothing is pending any more";
    click(window, "rbPagades");
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "COBRADO"), ElementsAre("51,00"));
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "TOTAL"), ElementsAre("17,00", "34,00"));

    find<TDadesGrid>(window, "DadesGrid4").dataSet()->moveTo(1);
    click(window, "nvEditar");
    type(window, "eImportCobro", "34,01");
    expectMessage("El importe es superior al pendiente de cobrar");
    click(window, "nvGravar");
    type(window, "eImportCobro", "30");
    click(window, "nvGravar");
    click(window, "rbPendents");
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "PENDIENTE"), ElementsAre("4,00"));
    EXPECT_THAT(columnTexts(window, "DadesGrid4", "TOTAL"), ElementsAre("17,00", "30,00"));
    expectQuestion("Quieres borrar el registro ?", Answer::Yes);
    click(window, "nvEsborrar");
    verifyDialogsSeen();
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "PENDIENTE"), ElementsAre("21,00")) << "the first one gave back 17";
    EXPECT_EQ(balance(db, Ana), 0);
}

TEST_F(InsurerWindow, TheCollectionsSearchWaitsForAPauseMatchesTheNumberAsTypedAndTheDetailsFollow)
{
    for (const int price : {40, 20}) {
        insuredVisit(price);
        db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0 and factura_mutua = 0");
        economics::insurers::invoice(db, {.insurer = 5, .company = 1, .from = today, .to = today, .date = today});
    }
    economics::insurers::saveCollection(db,
                                        {.insurer = 5,
                                         .date = today,
                                         .amount = 10,
                                         .method = value("select first 1 forma_pago from wfpago_a_deposito").toInt()});
    auto& window = open();
    find<QTabWidget>(window, "PC").setCurrentIndex(3);
    const data::DataSet& list = *find<TDadesGrid>(window, "DadesGrid5").dataSet();
    ASSERT_THAT(columnTexts(window, "DadesGrid5", "FACTURA"), ElementsAre("30-00001", "30-00002", "Anticipo"));
    auto& timer = find<QTimer>(window, "Timer2");
    const auto search = [&](const QString& text) {
        type(window, "Edit1", text);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), 800);
        QMetaObject::invokeMethod(&timer, "timeout");
        return list.row();
    };

    type(window, "Edit1", "30-00002");
    EXPECT_EQ(list.row(), 0) << "nothing moves while the user types";
    EXPECT_EQ(search("30-00002"), 1);
    const QString insurer = list["MUTUA"].toString();
    ASSERT_FALSE(insurer.isEmpty());
    EXPECT_EQ(textOf(window, "lDetalleCobros"), "Detalle de cobros 30-00002 - " + insurer);
    EXPECT_EQ(textOf(window, "lDetalleTratamientos"), "Detalle de tratamientos 30-00002 - " + insurer);
    EXPECT_EQ(search("anti"), 1) << "another case finds nothing";
    EXPECT_EQ(search("Anti"), 2);
    click(window, "bNeteja");
    EXPECT_EQ(textOf(window, "Edit1"), "");
    EXPECT_EQ(list.row(), 0);
}

TEST_F(InsurerWindow, TheFrontDeskShowsTheInsurersChargeAsWhatTheInsurerPaidAndOwes)
{
    insuredVisit(100);
    db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0");
    const int invoice =
        economics::insurers::invoice(db, {.insurer = 5, .company = 1, .from = today, .to = today, .date = today})
            ->first;
    economics::insurers::saveCollection(db, {.invoice = invoice, .date = today, .amount = 60, .method = 2});
    auto& desk = *ObrirFormulari<TFGestio_Economica>();
    showWindow(desk);
    desk.MuestraDatosPaciente(Ana);
    auto& charges = find<TDadesGrid>(desk, "DadesGrid4");
    ASSERT_TRUE(charges.dataSet()->locate("ESTAT", 2));
    EXPECT_EQ((*charges.dataSet())["TOTAL_COBRAT"].toDecimal(), 60);
    EXPECT_EQ((*charges.dataSet())["PENDENT_COBRAR"].toDecimal(), 25);
    EXPECT_FALSE(isEnabled(desk, "sbCobro")) << "the patient does not pay the insurer's part";
    EXPECT_EQ(balance(db, Ana), 0);
}

TEST_F(InsurerWindow, AnInvoiceFromAProformaIsDeletedAloneOrWithIt)
{
    insuredVisit(40);
    db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0");
    const int proforma =
        economics::insurers::invoice(
            db, {.insurer = 5, .company = 1, .from = today, .to = today, .date = today, .proforma = true})
            ->first;
    economics::insurers::convertProforma(db, proforma, today, today);
    auto& window = open();
    find<QTabWidget>(window, "PC").setCurrentIndex(2);
    choose(window, "JvDBSearchComboBox5", "2026/03");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), ElementsAre("30-00001"));

    expectQuestion("Selecciona que vas a ELIMINAR", Answer::Yes);
    click(window, "dxButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), ElementsAre(""));
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "NOMESTAT"), ElementsAre("Pro-forma"));
    EXPECT_EQ(value("select count(*) from visites_tractaments where factura_mutua <> 0"), 0);

    economics::insurers::convertProforma(db, proforma, today, today);
    find<QTabWidget>(window, "PC").setCurrentIndex(0);
    find<QTabWidget>(window, "PC").setCurrentIndex(2);
    expectQuestion("Selecciona que vas a ELIMINAR", Answer::No);
    expectQuestion("Quieres eliminar el registro seleccionado", Answer::Yes);
    click(window, "dxButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), IsEmpty());
    EXPECT_EQ(value("select count(*) from visites_tractaments where pfraregistre <> 0 or factura_mutua <> 0"), 0);
}
