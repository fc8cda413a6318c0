/*
 * Takes two visits of one insured patient from the appointment book to the insurer's paid invoice,
 * working the windows as a user does and checking the database between steps. It is a single long
 * test in which the steps build on each other: the price and withholding set in the tariffs decide
 * the amounts invoiced, those decide what is collected, and the history at the end shows the
 * result. Document numbers and amounts are therefore tied to the order of the steps, and a
 * document added early shifts the later ones. The patient's own balance is noted after billing and
 * must be the same at the end.
 */
#include "../economics/Invariants.h"
#include "admin/tariffs/UTarifes.h"
#include "agenda/professionals/UProfessionals.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridExport.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "economics/history/UHistoric_Factures.h"
#include "economics/insurers/InsurerOperations.h"
#include "economics/insurers/UResumen_Mutuas.h"
#include "economics/ledger/Ledger.h"
#include "economics/ledger/VisitCharges.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "support/Agenda.h"
#include "support/Clinic.h"
#include "support/FrontDesk.h"
#include "support/Grids.h"
#include "support/Listings.h"
#include "support/LoggingIn.h"
#include "support/MainWindow.h"
#include "support/SettingUp.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// A month of an insurer's patients in a new clinic, invoiced and collected through the menu's windows.
class InsurersJourney : public ClinicBeingSetUp {
protected:
    // The clinic starts empty, so the test inserts the treatment, insurer and patient that it
    // needs.
    InsurersJourney() : ClinicBeingSetUp(Contents::EmptyClinic, Start::BeforeLogin) {}
};

}  // namespace

TEST_F(InsurersJourney, AMonthOfAnInsurerIsInvoicedCollectedRegularisedAndShownInTheHistory)
{
    // The day is fixed because results depend on it: the pro-formas are numbered PF2026, and the
    // regularisation starting on 01/03/2026 has to take in today's visits.
    Clock::set(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    // The ids are chosen here and used as they are further on: treatment 901, insurer 5, patient 1
    // and episode 7. The treatment's own price is 25, unlike the insurer's price set later, so
    // that the totals tell which one was charged.
    run("insert into tractaments (traregistre, tracodi, tranom, modregistre, trapvp) values (901, 'REV', 'REVISIÓN', 1, 25);"
        "insert into tarifes (trfregistre, trfdescripcio, trfnif) values (5, 'SEGURMED', 'A08000001');"
        "insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1, trfregistre) "
        "values (1, 101, 'ANA', 'GARCÍA', 5);"
        "insert into episodis (epiregistre, pacregistre, epinumero_txt) values (7, 1, 'EXP-7');"
        "insert into episodis_partes (epiregistre, pacregistre, trfregistre) values (7, 1, 5);");
    run("update s_pacients set pac_historia_visible = 101, pac_te_historia = '1' where pacregistre = 1;");

    expectFirstLogin();
    TFPrincipal main;
    ASSERT_TRUE(startMainWindow(main));

    // The professional, with her timetable, whose agenda every user is trusted to see.
    menuEntry(main, "ActionProfessionals").trigger();
    auto& professionals = *FormulariObert<TFProfessionals>();
    showWindow(professionals);
    ASSERT_GE(enterProfessional(professionals, Clock::today()), 5);
    professionals.close();
    settle();
    // The database gives the id, so it is looked up by the code; 0 would mean that the
    // professional was not saved.
    const int professional = value("select prfregistre from s_professionals where prfcodi = 'AR'").toInt();
    ASSERT_GT(professional, 0);
    EXPECT_EQ(
        count("s_usuaris_rc where prfregistre = :p and usrregistre = :u", {{"p", professional}, {"u", FValors.Usuari}}),
        1);

    // Ana is booked twice today in that agenda.
    menuEntry(main, "ActionCitacions").trigger();
    auto& agenda = *FormulariObert<TFCitacions>();
    showWindow(agenda);
    agenda.SituaData(Clock::today());
    agenda.Refresca();
    // Books patient history number 101 at the hour and returns the appointment's id, read back by
    // day, hour and patient. It gives 0 when no such appointment was stored, which the assertions
    // after the two calls catch.
    const auto book = [&](const QString& hour) {
        bookAt(agenda, hour, "101", "15");
        return value("select citregistre from s_citacions where citdata = :d and cithora = :h and pacregistre = 1",
                     {{"d", Clock::today()}, {"h", hour}})
            .toInt();
    };
    const int morning = book("10:00"), later = book("11:00");
    ASSERT_GT(morning, 0);
    ASSERT_GT(later, 0);
    // Each row comes as its columns joined by "|". No insurer is given when booking, so the 5 has
    // to come from the patient's record.
    EXPECT_THAT(texts("select trfregistre, prfregistre from s_citacions where citregistre in (:a, :b)",
                      {{"a", morning}, {"b", later}}),
                ElementsAre(QString("5|%1").arg(professional), QString("5|%1").arg(professional)))
        << "booked under the patient's insurer";
    agenda.close();
    settle();

    // The insurer's withholding and its price for a check-up, in the tariffs window.
    menuEntry(main, "ActionTarifes").trigger();
    auto& tariffs = *FormulariObert<TFTarifes>();
    // The edit below works on the record that the table stands on, so the insurer has to be found
    // first.
    ASSERT_TRUE(tariffs.TTarifes.locate("TRFDESCRIPCIO", "SEGURMED"));
    click(tariffs, "tsDades");
    click(tariffs, "neEditar");
    // The withholding is a percentage: 15 takes 12 from an invoice of 80 and leaves 68 to pay.
    enter(tariffs, "eIrpf", "15");
    click(tariffs, "neGravar");
    billTheInsurer(tariffs, "REV", "40");
    tariffs.close();
    settle();
    EXPECT_THAT(texts("select t.irpf, p.facturar_mutua, p.import_mutua from tarifes t join tarifes_tractament p "
                      "on p.trfregistre = t.trfregistre where t.trfregistre = 5 and p.traregistre = 901"),
                ElementsAre("15|1|40"));

    // Both visits are billed and processed at the front desk; the second is of a work accident.
    menuEntry(main, "ActionFacturacio").trigger();
    auto& desk = *FormulariObert<TFGestio_Economica>();
    // Both visits go through the same steps, so each adds one charge of 40 for the insurer. The
    // preview is announced just before sbProcesar, the click that shows it, and is verified within
    // the loop so that each visit must print its own.
    for (const int cita : {morning, later}) {
        takeFromTheDay(desk, cita);
        click(desk, "sbNew");
        enter(desk, "ETractament", "REV");
        click(desk, "sbOk");
        click(desk, "SBValidar");
        onDialog("frxPreview", [](QDialog&) {});
        click(desk, "sbProcesar");
        verifyDialogsSeen();
    }
    // Set straight in the database: only the later visit gets the episode, so that the filter on
    // work accidents has one visit to keep and one to leave out.
    db.execute("update visites set epiregistre = 7 where citregistre = :cita", {{"cita", later}});
    // Two visits at the insurer's 40 make 80; at the treatment's own price they would make 50.
    EXPECT_EQ(value("select sum(total_mutua) from visites_tractaments where trfregistre = 5 and carregistre_mutua <> 0")
                  .toDecimal(),
              80)
        << "the insurer's charge, at its prices";
    // Taken once the visits are billed and before the insurer is invoiced, so the comparison at
    // the end covers the invoices, collections and deletions in between.
    const Decimal balance = economics::balance(db, 1);
    desk.close();
    settle();
    menuEntry(main, "AResumen_Mutuas").trigger();
    auto& window = *FormulariObert<TFResumen_Mutuas>();

    // The month's two visits, the one of a work accident among them, become a pro-forma and then the invoice.
    enter(window, "EditFind1", "5");
    // The first click narrows the list to the visit with an episode; the second brings the other
    // back, without which only 40 would be selected below.
    click(window, "dxCheckbox1");
    EXPECT_EQ(columnTexts(window, "DadesGrid1", "EPINUMERO_TXT").size(), 1) << "the work accident's";
    click(window, "dxCheckbox1");
    click(window, "rb1_0");
    click(window, "bCheckAll");
    EXPECT_EQ(textOf(window, "elImport"), "80,00");
    // rbFra_1 makes a pro-forma and rbFra_0, used further on, an invoice directly.
    click(window, "rbFra_1");
    expectQuestion("Quieres iniciar el proceso de facturación", Answer::Yes);
    click(window, "dxButton1");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "PFRANUMEROTXT"), ElementsAre("PF2026-00001"));
    expectQuestion("Quieres generar una factura de la Proforma PF2026-00001", Answer::Yes);
    click(window, "JvXPButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), IsEmpty()) << "the list keeps to pro-formas";
    // Once converted, the document has left the default list, so the filter is widened before its
    // invoice number can be read.
    choose(window, "JvDBSearchComboBox3", "Todas");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), ElementsAre("30-00001"));
    // Kept for the printing here and for the regularisation, which has to point back to this same
    // invoice.
    const int invoice = value("select frmregistre from tarifes_factures where frmnumero = 1").toInt();
    const Printed printed =
        printListing(1290, QString("select * from tarifes_factures where frmregistre=%1").arg(invoice));
    // The withholding is 15 % of 80, that is 12, printed as a negative amount; 80 - 12 = 68 is
    // left to pay.
    EXPECT_THAT(printed.text().toStdString(),
                AllOf(HasSubstr("Nº 30-00001"), HasSubstr("NIF A08000001"), HasSubstr("Base exenta de IVA|80,00"),
                      HasSubstr("-12,00"), HasSubstr("Importe a pagar|68,00")));
    // The PDF is searched for the bare figures, without the labels and "|" separators that the
    // listing's text has.
    EXPECT_THAT(pdfText(printed.pdf()), AllOf(HasSubstr("30-00001"), HasSubstr("A08000001"), HasSubstr("80,00"),
                                              HasSubstr("12,00"), HasSubstr("68,00")));

    // One line by items, the rest as an amount.
    find<QTabWidget>(window, "PC").setCurrentIndex(3);
    // RadioButton3 collects the lines ticked in the grid. One visit is worth 40 less 15 %, which
    // is 34.
    click(window, "RadioButton3");
    click(window, "nvInsertar");
    clickCell(window, "DadesGrid3", 0, "SELEC_COBRO");
    enter(window, "dbFormaPago", "2");
    click(window, "nvGravar");
    click(window, "RadioButton4");
    click(window, "nvInsertar");
    // The other half of the 68, typed as an amount. With the 34 of the ticked line it settles the
    // invoice, so the pending list must end up empty.
    type(window, "eImportCobro", "34");
    enter(window, "dbFormaPago", "2");
    click(window, "nvGravar");
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "FACTURA"), IsEmpty()) << "nothing pending";

    // An advance pays the next invoice, of a manual concept.
    click(window, "RadioButton5");
    choose(window, "JvDBSearchComboBox7", "SEGURMED");
    click(window, "nvInsertar");
    type(window, "eImportCobro", "100");
    click(window, "nvGravar");
    find<QTabWidget>(window, "PC").setCurrentIndex(0);
    // Announced before JvXPButton3 opens the dialog. bGrabar saves the concept and leaves the
    // dialog open, so reject() closes it.
    onDialog("FConceptosManuales", [&](QDialog& dialog) {
        type(dialog, "eImport", "50");
        type(dialog, "eObservacions", "INFORME PERICIAL");
        click(dialog, "bGrabar");
        dialog.reject();
    });
    click(window, "JvXPButton3");
    clickCell(window, "DadesGrid1", 0, "SELECCIONAR");
    expectQuestion("Quieres iniciar el proceso de facturación", Answer::Yes);
    click(window, "rbFra_0");
    click(window, "dxButton1");
    find<QTabWidget>(window, "PC").setCurrentIndex(3);
    click(window, "rbPendents");
    // The amount typed below goes to the pending row that is current, and the advance is in this
    // list too, so the invoice has to be found by its number.
    ASSERT_TRUE(find<TDadesGrid>(window, "DadesGrid5").dataSet()->locate("FACTURA", "30-00002"));
    click(window, "RadioButton4");
    click(window, "nvInsertar");
    // The concept of 50 less 15 % is 42.50, the whole of the invoice.
    type(window, "eImportCobro", "42,5");
    enter(window, "dbFormaPago", "10");  // out of the deposit
    click(window, "nvGravar");
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "FACTURA"), ElementsAre("Anticipo")) << "the invoice is paid";
    // 100 - 42.50 = 57.50 stays available, so the advance remains in the list after the invoice
    // has gone.
    EXPECT_THAT(columnTexts(window, "DadesGrid5", "DEPOSITO"), ElementsAre("57,50")) << "what the advance has left";
    // The use of an advance is also stored in a table of its own, with the amount taken and not
    // the advance's total.
    EXPECT_EQ(value("select sum(import) from tarifes_cobraments_bestretes"), 42.5_dec);

    // A manual invoice, then a price changed backwards and regularised.
    find<QTabWidget>(window, "PC").setCurrentIndex(1);
    // The buttons starting with "ne" work on the invoice and those with "nv" on its lines; the
    // invoice is saved first so that the line has one to belong to.
    click(window, "neInsertar");
    enter(window, "dbFMutua", "5");
    click(window, "neGravar");
    click(window, "nvInsertar");
    type(window, "eImporte", "30");
    click(window, "nvGravar");
    click(window, "neInsertar");
    // The option's number is one less than the stored type: rbTipus_1 gives tipus 2 and rbTipus_2,
    // below, tipus 3.
    click(window, "rbTipus_1");
    enter(window, "dbFMutua", "5");
    click(window, "neGravar");
    click(window, "nvInsertar");
    type(window, "eImporte", "-30");
    type(window, "eObservaciones", "ABONO DEL INFORME");
    click(window, "nvGravar");
    // The withholding follows the sign of the amount: -30 less 15 % of -30 is -30 + 4.50 = -25.50.
    EXPECT_EQ(value("select frmimport_net from tarifes_factures where tipus = 2").toDecimal(), -25.5_dec)
        << "a rectifying invoice, less the withholding";
    // The insurer's price of a check-up goes up, for the invoices already issued too.
    menuEntry(main, "ActionTarifes").trigger();
    auto& repriced = *FormulariObert<TFTarifes>();
    ASSERT_TRUE(repriced.TTarifes.locate("TRFDESCRIPCIO", "SEGURMED"));
    // Places the table on the treatment, since the double click is aimed at the grid cell of the
    // table's current row.
    ASSERT_TRUE(repriced.TPreus.locate("TRACODI", "REV"));
    auto& grid = find<TDadesGrid>(repriced, "DGPreus");
    doubleClickAt(*grid.viewport(), grid.cellRect(repriced.TPreus.row(), "TRANOM").center());
    // From 40 to 44: each visit already invoiced is now 4 short.
    enter(repriced, "eImportMutua", "44");
    click(repriced, "nvGravar");
    repriced.close();
    settle();
    click(window, "neInsertar");
    click(window, "rbTipus_2");
    enter(window, "dbFMutua", "5");
    click(window, "neGravar");
    // The period starts before the day of the visits, so both count: 2 x (44 - 40) = 8. The
    // question is announced inside the handler because it is a button of this dialog that raises
    // it.
    onDialog("FFraMutRegul", [&](QDialog& dialog) {
        type(dialog, "DtLabel1", "01/03/2026");
        click(dialog, "dxButton2");
        EXPECT_THAT(columnTexts(dialog, "DadesGrid1", "IMPORT_A_REGULAR"), ElementsAre("8,00"));
        expectQuestion("Quieres generar la factura de regularización", Answer::Yes);
        click(dialog, "JvXPButton1");
    });
    click(window, "JvXPButton7");
    // The first invoice holds the id of the regularising one, which links the two.
    EXPECT_EQ(value("select regularitzacio from tarifes_factures where frmregistre = :f", {{"f", invoice}}),
              value("select frmregistre from tarifes_factures where tipus = 3"));

    // Another concept made a pro-forma and an invoice: "Solo factura" leaves the pro-forma, "Borrar ambas" both.
    find<QTabWidget>(window, "PC").setCurrentIndex(0);
    onDialog("FConceptosManuales", [&](QDialog& dialog) {
        type(dialog, "eImport", "20");
        type(dialog, "eObservacions", "COPIA DE HISTORIA");
        click(dialog, "bGrabar");
        dialog.reject();
    });
    click(window, "JvXPButton3");
    clickCell(window, "DadesGrid1", 0, "SELECCIONAR");
    click(window, "rbFra_1");
    expectQuestion("Quieres iniciar el proceso de facturación", Answer::Yes);
    click(window, "dxButton1");
    // Turns PF2026-00002 into an invoice and leaves the list standing on it, ready for the
    // deletion that follows each call. The filter is chosen again after the conversion, and the
    // document found again, because dxButton2 acts on the current row. It is called twice, the
    // second time on the pro-forma that the first deletion left.
    const auto convert = [&] {
        auto& documents = *find<TDadesGrid>(window, "DadesGrid2").dataSet();
        choose(window, "JvDBSearchComboBox3", "Todas");
        ASSERT_TRUE(documents.locate("PFRANUMEROTXT", "PF2026-00002"));
        expectQuestion("Quieres generar una factura de la Proforma PF2026-00002", Answer::Yes);
        click(window, "JvXPButton2");
        choose(window, "JvDBSearchComboBox3", "Todas");
        ASSERT_TRUE(documents.locate("PFRANUMEROTXT", "PF2026-00002"));
    };
    // Reads one column of the concept's line as a number, where 0 means that the line is in no
    // such document. The text is compared exactly, so the leading space is part of what is stored.
    const auto lineOfConcept = [&](const QString& column) {
        return value("select " + column + " from visites_tractaments where texte = ' COPIA DE HISTORIA'").toInt();
    };
    convert();
    // The pro-forma and its invoice share one row, which carries both numbers after the
    // conversion.
    ASSERT_EQ(count("tarifes_factures where pfranumerotxt = 'PF2026-00002' and frmnumerotxt is not null"), 1)
        << "an invoice made from the pro-forma";
    EXPECT_NE(lineOfConcept("factura_mutua"), 0);
    // Yes answers "Solo factura": the row goes back to type 4, a pro-forma, and the line loses its
    // invoice but keeps its pro-forma.
    expectQuestion("Selecciona que vas a ELIMINAR", Answer::Yes);
    click(window, "dxButton2");
    EXPECT_EQ(count("tarifes_factures where pfranumerotxt = 'PF2026-00002' and tipus = 4"), 1);
    EXPECT_EQ(lineOfConcept("factura_mutua"), 0);
    EXPECT_NE(lineOfConcept("pfraregistre"), 0);
    convert();
    // No answers "Borrar ambas", which asks for a second confirmation before the row is deleted.
    expectQuestion("Selecciona que vas a ELIMINAR", Answer::No);
    expectQuestion("Quieres eliminar el registro seleccionado", Answer::Yes);
    click(window, "dxButton2");
    EXPECT_EQ(count("tarifes_factures where pfranumerotxt = 'PF2026-00002'"), 0);
    EXPECT_EQ(lineOfConcept("factura_mutua") + lineOfConcept("pfraregistre"), 0)
        << "the concept waits in the forecast again";

    // An invoiced visit cannot be undone at the front desk; the history shows what the insurer paid and owes.
    window.close();
    settle();
    // Takes the first visit with an invoiced line, with its appointment in column 0 and the
    // insurer's charge in column 1.
    const db::Row invoiced =
        db.selectRow("select first 1 v.citregistre, l.carregistre_mutua, l.trvregistre from visites v "
                     "join visites_tractaments l on l.visregistre = v.visregistre "
                     "where v.visregistre > 0 and l.factura_mutua <> 0 "
                     "order by v.visregistre");
    // With a charge of 0, finding it unchanged after the refusal would prove nothing.
    ASSERT_GT(invoiced[1].toInt(), 0);
    menuEntry(main, "ActionFacturacio").trigger();
    auto& undoing = *FormulariObert<TFGestio_Economica>();
    takeFromTheDay(undoing, invoiced[0]);
    // The button has to be enabled, so that the refusal tested is the message given on the click.
    ASSERT_TRUE(isEnabled(undoing, "SBModificar"));
    expectMessage("La visita está en una factura o pro-forma de mutua");
    click(undoing, "SBModificar");
    verifyDialogsSeen();
    EXPECT_EQ(value("select carregistre_mutua from visites where citregistre = :c", {{"c", invoiced[0]}}), invoiced[1])
        << "the insurer's charge stays";
    EXPECT_FALSE(isEnabled(undoing, "sbNew")) << "the visit stays processed";
    undoing.close();
    settle();
    menuEntry(main, "AHistoric_Fra").trigger();
    auto& history = *FormulariObert<TFHistoric_Factures>();
    click(history, "AdvOCG1_0");
    click(history, "AdvGB1");
    EXPECT_THAT(columnTexts(history, "DadesGrid4", "NOMESTAT"), ElementsAre("Cargo a mutua", "Cargo a mutua"));
    // Each visit shows its 40 less the 6 withheld, although one was collected by its line and the
    // other as part of an amount.
    EXPECT_THAT(columnTexts(history, "DadesGrid4", "TOTAL_COBRAT"), ElementsAre("34,00", "34,00"));
    // The 6 withheld from each visit are not shown as still owed.
    EXPECT_THAT(columnTexts(history, "DadesGrid4", "PENDENT_COBRAR"), ElementsAre("0,00", "0,00"));
    // The folder and the exported files are deleted when this object goes out of scope.
    const QTemporaryDir folder;
    const auto& charges = find<TDadesGrid>(history, "DadesGrid4");
    // A spreadsheet is a compressed file, so its text cannot be searched directly; xlsx2csv has to
    // be installed to turn it into plain text.
    controls::exportGridToFile(charges, controls::ExportFormat::Spreadsheet, folder.filePath("history.xlsx"));
    QProcess tool;
    tool.start("xlsx2csv", {folder.filePath("history.xlsx")});
    // Waits for the tool to end, so that its output is complete when read.
    tool.waitForFinished();
    EXPECT_THAT(tool.readAllStandardOutput().toStdString(), HasSubstr("Cargo a mutua"));
    using controls::ExportFormat;
    // These formats keep the words readable in the file, so a search of its contents is enough.
    for (const auto& [format, name] :
         std::vector<std::pair<ExportFormat, QString>>{{ExportFormat::Html, "history.html"},
                                                       {ExportFormat::WordProcessor, "history.doc"},
                                                       {ExportFormat::Rtf, "history.rtf"},
                                                       {ExportFormat::Text, "history.txt"},
                                                       {ExportFormat::Csv, "history.csv"},
                                                       {ExportFormat::Tab, "history.tab"},
                                                       {ExportFormat::Dif, "history.dif"},
                                                       {ExportFormat::Sylk, "history.slk"}}) {
        controls::exportGridToFile(charges, format, folder.filePath(name));
        EXPECT_TRUE(readFile(folder.filePath(name)).contains("Cargo a mutua")) << name.toStdString();
    }
    // The clipboard needs no file, hence the empty path.
    controls::exportGridToFile(charges, ExportFormat::Clipboard, {});
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Cargo a mutua"));
    history.close();

    EXPECT_EQ(economics::balance(db, 1), balance) << "the patient's balance never moved";
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main.close();
    // Drops the fixed time, so that it does not carry over to tests run later in the same process.
    Clock::set(std::nullopt);
}
