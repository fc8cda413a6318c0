// A year of a new clinic's life, from its first login, through the main window's menus only: every dialog on the way
// is the real one, and the clock moves through the months as the clinic works.

#include "../economics/AccountingFiles.h"
#include "../economics/Invariants.h"
#include "../economics/sepa/SepaFiles.h"
#include "../warehouse/StockInvariants.h"
#include "admin/catalogues/CataloguePage.h"
#include "admin/catalogues/UTaules.h"
#include "admin/tariffs/UTarifes.h"
#include "agenda/recalls/UAvisos.h"
#include "agenda/waiting/ULlistes.h"
#include "agenda/window/UCitacions.h"
#include "chart/workspace/UGestio_Visites.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/DadesGridFooter.h"
#include "designer/inspector/Inspector.h"
#include "designer/page/DesignPage.h"
#include "designer/window/UfrmToolForm.h"
#include "economics/budgets/directdebit/UFacturacio_Pre.h"
#include "economics/cash/UContabilidad.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "economics/insurers/UResumen_Mutuas.h"
#include "economics/ledger/Ledger.h"
#include "economics/settlements/ULiquidacions.h"
#include "patients/images/Main.h"
#include "patients/record/UPacients2.h"
#include "patients/reports/TemplateTree.h"
#include "patients/reports/UEditorNou.h"
#include "patients/signatures/USignatures.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UfrImatges.h"
#include "platform/base/Clock.h"
#include "platform/base/Decimal.h"
#include "platform/design/Surface.h"
#include "platform/imaging/Pictures.h"
#include "platform/os/Installation.h"
#include "platform/richtext/Pages.h"
#include "platform/richtext/WordProcessor.h"
#include "questionnaires/filling/Page.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "questionnaires/items/Item.h"
#include "support/Agenda.h"
#include "support/FrontDesk.h"
#include "support/Grids.h"
#include "support/MainWindow.h"
#include "support/Scanning.h"
#include "support/SignatureService.h"
#include "support/Signing.h"
#include "support/SmtpServer.h"
#include "support/Visits.h"
#include "support/Warehouse.h"
#include "warehouse/articles/UMGArticles.h"
#include "warehouse/articles/UMGProveidors.h"
#include "warehouse/catalogues/UMGTaulesMag.h"
#include "warehouse/laboratory/UArchivo_Lab.h"
#include "warehouse/laboratory/ULaboratorio.h"
#include "warehouse/stock/Documents.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QRadioButton>
#include <QTabWidget>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Holds the steps of the year as methods that the test at the end calls in order. They pass data
// on through the clinic's database and through the few fields below: registerPatients sets the
// patients' keys, bookTheFirstAppointments the appointments', and later steps read them. Some
// steps put the clock on their own day with on(); the others work on the day that the step before
// them left. The figures run on from step to step, so one that is moved or left out changes what
// later ones find.
class AClinicsYear : public AtTheFrontDesk<AtTheWarehouse<ClinicAtTheMainWindow>> {
protected:
    AClinicsYear() : AtTheFrontDesk(Contents::EmptyClinic, Start::BeforeLogin)
    {
        // The day is fixed before the login, and later dates follow from it: a budget accepted on
        // 11 January falls due on the 11th of February, March and April, and the invoice numbers
        // carry 2027.
        on(QDate(2027, 1, 11));
        // The designer and the signing companion are installed beside the program, as a workstation has them.
        installProgram("zezozudadaruz");
        installProgram("penloft");
        // The archive of old pictures lies beside the clinic's database, where a new installation leads the clinic;
        // the program reads from its INI file, at its start, that it keeps one.
        FValors.Historic = true;
        // The archive step at the year's end relies on this path. An update adds no row, so the
        // parameter has to be among the empty clinic's contents already.
        db.execute("update parametres_generals set valor_text = :path where acronim = 'RUTA_HID'",
                   {{"path", os::installationDir() + "/archive.fdb"}});
    }
    // The fixture is destroyed after a failed step too, so the fixed clock does not pass on to the
    // next test.
    ~AClinicsYear() override { Clock::set({}); }

    /// The clinic's day moves on; it starts at ten in the morning.
    void on(QDate day) { Clock::set(QDateTime(day, QTime(10, 0))); }

    /// Scans a colour picture in the image editor, which is open, and saves it.
    static void scanInColour(QDialog& editor) { scanInto(editor, "Color"); }

    /// The clinic as its owner sets it up in the first morning.
    void setUpTheClinic();
    /// Two new patients: Eva, with her photo, identity document and bank account, and Luis, insured.
    void registerPatients();

    /// Eva's first appointment, Luis's from the waiting list, and Eva's recall for a year later.
    void bookTheFirstAppointments();

    /// The patient of the appointment arrives, and the agenda says so.
    void arrives(int cita)
    {
        // The day and hour come from the stored appointment, so the caller needs nothing but its
        // key. The agenda is moved to that day and the slot clicked before sbLlegado, which acts
        // on the selected slot; a citestat of 1 afterwards is the arrival.
        const db::Row booked =
            db.selectRow("select citdata, cithora from s_citacions where citregistre = :c", {{"c", cita}});
        auto& agenda = menu<TFCitacions>("ActionCitacions");
        agenda.SituaData(booked["citdata"].toDate());
        agenda.Refresca();
        clickSlot(agenda, booked["cithora"].toString());
        click(agenda, "sbLlegado");
        EXPECT_EQ(value("select citestat from s_citacions where citregistre = :c", {{"c", cita}}).toString(), "1");
        agenda.close();
        settle();
    }

    /// The dentist opens the appointment's visit from her day's list in the visit workspace.
    TFGestio_Visites& openVisit(int cita)
    {
        // The window stays open and is handed to the caller, which must finish with endVisit. The
        // list searched is that of the clock's day, so the appointment has to be for today.
        auto& workspace = menu<TFGestio_Visites>("Novavisita");
        openFromTheDay(workspace, value("select prfnomcomplert from s_professionals where prfcodi = 'AR'").toString(),
                       Clock::today(), cita);
        EXPECT_TRUE(workspace.openVisit());
        return workspace;
    }

    /// Adds a line of that treatment to the open visit.
    static void addTreatment(TFGestio_Visites& workspace, const QString& code)
    {
        // The tab is chosen first because the caller may have left the workspace on another one,
        // as fitTheCrown does with the treatment plan.
        click(workspace, "TSVisitaActual");
        click(workspace, "SBNew");
        enter(workspace, "ETractament", code);
        click(workspace, "SBOk");
    }

    /// Ends the open visit, with no next appointment.
    static void endVisit(TFGestio_Visites& workspace)
    {
        // Ending the visit opens FPropera, so its handler must be in place before SBOkVisita is
        // clicked. The workspace is closed here, and the caller must not use its reference
        // afterwards.
        onDialog("FPropera", [](QDialog& next) { click(next, "SBSortir"); });
        click(workspace, "SBOkVisita");
        verifyDialogsSeen();
        workspace.close();
        settle();
    }

    // The visit is stored under its appointment, so callers ask for it once openVisit has run.
    int visitOf(int cita)
    {
        return value("select visregistre from visites where citregistre = :c", {{"c", cita}}).toInt();
    }

    /// Eva's first visit, a filling charged with an invoice and paid; then her budget for a crown.
    void chargeTheFirstVisitAndBudgetACrown();

    /// Luis's check-up, billed to his insurer.
    void seeTheInsuredVisit();
    /// The insurer's month is invoiced.
    void invoiceTheInsurersMonth();
    /// The insurer pays its invoice.
    void collectTheInsurersInvoice();

    /// A month's direct debits, run on its first day: Eva's instalment is invoiced and its file written for the bank.
    void debitTheMonthsInstalments(QDate month);

    /// The supplier, and the toothbrushes that the visits give out, ordered and received; and the laboratory.
    void stockTheWarehouse();
    /// Eva's crown, billed from her budget in the visit, where she takes a toothbrush out of stock, and made by the
    /// laboratory.
    void fitTheCrown();

    // Units of the article in warehouse 1 as of the clock's day. Callers give the code, since the
    // key is assigned when the article is entered.
    Decimal stock(const QString& article)
    {
        return warehouse::stockAt(
            db, value("select artregistre from m_articles where artcodi = :a", {{"a", article}}).toInt(), 1,
            Clock::today());
    }

    /// What the crown still owes is paid at the front desk: the spring's instalments out of the deposit, the rest in
    /// cash.
    void payTheRestOfTheCrown();

    /// The first day's cash, closed and its sheet printed.
    void closeTheDaysCash();
    /// February is settled with the dentist.
    void settleTheDentistsMonth();
    /// The invoices of January and February go to the accounting program, in both of its formats.
    void exportTheMonthsToAccounting();
    /// Eva asks for her clinical history, which is exported and zipped with a password.
    void exportTheHistory();

    /// Eva's X-ray scanned into her documents, then moved to the archive with the year's pictures.
    void scanAndArchiveAnXRay();

    /// The health questionnaire, drawn in the designer that Ambrela's menu starts.
    void drawTheQuestionnaire();
    /// Eva's check-up in June: she fills in the health questionnaire, which is printed and signed through the outside
    /// service, and the dentist writes her a report from the clinic's template and mails it to her.
    void seeTheCheckUp();
    // Both parts take the visit that seeTheCheckUp has opened and leave it open, since that method
    // is the one to end it.
    void fillAndSignTheQuestionnaire(TFGestio_Visites& workspace);
    void writeAndMailTheReport(TFGestio_Visites& workspace);

    /// A PDF of one page that says `text`.
    static QByteArray onePagePdf(const QString& text)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(200, 200, text);
        // Finishes the PDF in the buffer before the bytes are handed over. Left to the painter's
        // destructor, the closing part of the file could be written after the return value had
        // been made.
        painter.end();
        return bytes;
    }

    /// Books the patient of that history number today at that hour, for that many minutes, and returns the
    /// appointment.
    int book(int history, const QString& hour, const QString& minutes = "30")
    {
        // Books on the clock's day, so the caller sets the day first. The appointment is then
        // looked up by day and hour, and callers assert that the key is above 0 before they use
        // it.
        auto& agenda = menu<TFCitacions>("ActionCitacions");
        agenda.SituaData(Clock::today());
        agenda.Refresca();
        bookAt(agenda, hour, QString::number(history), minutes);
        agenda.close();
        settle();
        return appointmentAt(Clock::today(), hour);
    }

    // Shared by the steps that write files: the direct debits, the accounting exports and the
    // zipped history. The directory and its contents go when the fixture is destroyed.
    QTemporaryDir files;
    // SANE's test device is the clinic's scanner.
    const support::TestScanner scanner;
    // writeAndMailTheReport types this same account into the mail window, so the two have to be
    // changed together.
    const support::SmtpServer smtp{{support::Tls::Trusted, "clinica", "clave de correo"}};
    // The document that the service hands back as signed. fillAndSignTheQuestionnaire looks for
    // this text to tell the service's PDF from the one that was sent.
    support::SignatureService signatures{onePagePdf("Cuestionario de salud firmado")};
    // Database keys, 0 until registerPatients has found the rows. They are not the history numbers
    // 1 and 2 that the windows take.
    int eva = 0, luis = 0;
    // Appointment keys, 0 until bookTheFirstAppointments has run.
    int evasFirst = 0, luisFirst = 0;
};

// Goes from what is named to what names it: the bank entity before the account, the dentist before
// her user, the treatments before the insurer's price. The figures entered here feed the later
// sums, so a change to a price, a share or a withholding must be carried into the steps that check
// invoices and settlements.
void AClinicsYear::setUpTheClinic()
{
    // The NIF entered here comes back as the issuer's in the bank query below, on the signed
    // consent, on the invoice and inside the creditor identifier of the bank's file.
    changeSettings("tsGeneral", [](QWidget& settings) {
        enter(settings, "eNomClinica", "clínica dental del parque");
        enter(settings, "eNifClinica", "B12345674");
        enter(settings, "eTelefonsClinica", "931 234 567");
    });

    // Its documents are signed electronically, on the pad or through the outside service.
    {
        QWidget& settings = menuWindow("AParametres");
        click(settings, "tsVaris");
        // The dialog opens from the double-click further down, so its answers are arranged first.
        // The check on fe_activa afterwards shows that the ticked box was stored with the company.
        onDialog("FVidSigner", [](QDialog& dialog) {
            type(dialog, "eUsuario", "clinicaparque");
            type(dialog, "ePassword", "firma-segura");
            find<QCheckBox>(dialog, "chActiva").setChecked(true);
            click(dialog, "bAceptar");
        });
        doubleClickCell(settings, "DGEmpreses", 0, "FE_USER");
        settings.close();
        settle();
        EXPECT_EQ(value("select fe_activa from s_empreses where empregistre = 1").toInt(), 1);
    }

    // The company, whose NIF is the clinic's, its bank and the account that the direct debits are collected into.
    auto& tables = menu<TFTaules>("ActionTaules");
    // The company is there from the start and is edited, while the bank entity is new and is
    // inserted.
    catalogueRow(tables, "tsEmpreses", "neEditar",
                 {{"eEmpRaoSocial", "clínica dental del parque, s.l."}, {"eEmpAdreca", "Calle del Parque, 3"}});
    catalogueRow(tables, "tsEntitats", "neInsertar",
                 {{"eEntCodi", "2100"}, {"eEntBic", "caixesbbxxx"}, {"eEntNom", "caixabank"}});
    click(tables, "tsBancs");
    // neEditar works on the current row, so a failed search must stop the step before another
    // account gets the IBAN.
    ASSERT_TRUE(tables.page("tsBancs").table.locate("DESCRIPCIO", "CUENTA PRINCIPAL"));
    catalogueRow(tables, "tsBancs", "neEditar",
                 {{"fBanEntitat", value("select entregistre from s_entitats where entcodi = '2100'").toString()},
                  {"eBanIban", "ES6621000418401234567891"},
                  {"eBanSufijo", "001"}});
    tables.close();
    settle();
    // One row proves the links as well as the values, since the account has to join to its issuer
    // and to its bank entity. Text typed in lower case is expected back in capitals.
    EXPECT_THAT(texts("select e.emisor_nif, e.emisor, b.iban, b.sufijo, t.entbic from bancs b "
                      "join issuers e on e.empregistre = b.empregistre "
                      "join s_entitats t on t.entregistre = b.entregistre where b.descripcio = 'CUENTA PRINCIPAL'"),
                ElementsAre("B12345674|CLÍNICA DENTAL DEL PARQUE, S.L.|ES6621000418401234567891|001|CAIXESBBXXX"));

    // The dentist, with her timetable for the year, and her own user linked to her.
    {
        QWidget& window = menuWindow("ActionProfessionals");
        ASSERT_GE(enterProfessional(window, Clock::today(), 5), 5);
        // Her NIF, which her signature carries; she is paid 40 % of what she bills, bears half of her laboratory costs
        // and has 15 % withheld.
        click(window, "neEditar");
        type(window, "eDNI", "46200101W");
        click(window, "tsEconomica");
        // settleTheDentistsMonth expects amounts worked out from these three percentages.
        enter(window, "ePRFPERCENTATGE", "40");
        enter(window, "ePRFPERCENTATGEMAT", "50");
        enter(window, "eIRPF", "15");
        click(window, "neGravar");
        window.close();
        settle();
    }
    // The user's field below takes the dentist's key, so a missing dentist must stop the step
    // here.
    const int dentist = value("select prfregistre from s_professionals where prfcodi = 'AR'").toInt();
    ASSERT_GT(dentist, 0);
    // The catalogues are opened a second time because the user names the dentist, who had not been
    // entered at the first.
    auto& users = menu<TFTaules>("ActionTaules");
    expectMessage("contraseña provisional");
    catalogueRow(users, "tsUsuaris", "neInsertar",
                 {{"eUsrNom", "ana"}, {"fUsrProfessional", QString::number(dentist)}});
    users.close();
    settle();
    EXPECT_EQ(value("select prfregistre from s_usuaris where usrnom = 'ANA'").toInt(), dentist);

    // The treatments, and an insurer with its own price for a check-up.
    createTreatment({.group = "obturaciones", .code = "obc", .name = "obturación compuesta", .price = "60"});
    createTreatment({.group = "revisiones", .code = "rev", .name = "revisión", .price = "30"});
    // 400 less the down payment of 100 leaves three even instalments of 100 in the budget. The
    // crown is the one treatment entered with the laboratory flag, and the one that fitTheCrown
    // sends out.
    createTreatment({.group = "prótesis", .code = "cor", .name = "corona", .price = "400", .laboratory = true});
    // Saving a treatment has put its price into tariff 0, whose rows are read here in the order of
    // their codes.
    EXPECT_THAT(texts("select t.tracodi, p.preu from tarifes_tractament p join tractaments t "
                      "on t.traregistre = p.traregistre where p.trfregistre = 0 and t.tracodi <> '0' order by 1"),
                ElementsAre("COR|400", "OBC|60", "REV|30"));
    auto& tariffs = menu<TFTarifes>("ActionTarifes");
    click(find<QWidget>(tariffs, "BBNavigator1"), "neInsertar");
    enter(tariffs, "eTrfDescripcio", "segurmed");
    enter(tariffs, "eTrfNif", "A08000001");
    // These 15 % are withheld from the insurer's invoice: 40 − 6 = 34.
    enter(tariffs, "eIrpf", "15");
    click(find<QWidget>(tariffs, "BBNavigator1"), "neGravar");
    // The insurer pays 40 for a check-up whose private price is 30, so the amount charged later
    // shows which of the two prices was taken.
    billTheInsurer(tariffs, "REV", "40");
    tariffs.close();
    settle();
    EXPECT_THAT(texts("select t.trfnif, t.irpf, p.facturar_mutua, p.import_mutua from tarifes t "
                      "join tarifes_tractament p on p.trfregistre = t.trfregistre "
                      "join tractaments r on r.traregistre = p.traregistre "
                      "where t.trfdescripcio = 'SEGURMED' and r.tracodi = 'REV'"),
                ElementsAre("A08000001|15|1|40"));

    // The warehouse, a surgery that consumes from it and the family of its materials.
    auto& stores = menu<TFMGTaulesMag>("AMGTaules");
    // As the first warehouse of an empty clinic it gets the number 1, which stock() asks for.
    catalogueRow(stores, "tsMagatzems", "neInsertar", {{"eMagCodi", "CEN"}, {"eMagDescripcio", "CENTRAL"}});
    catalogueRow(stores, "tsDepartaments", "neInsertar", {{"eDepCodi", "GAB"}, {"eDepDescripcio", "GABINETE 1"}});
    catalogueRow(stores, "tsFamilies", "neInsertar", {{"eFamCodi", "FUN"}, {"eFamDescripcio", "FUNGIBLE"}});
    stores.close();
    settle();
    EXPECT_THAT(texts("select magcodi, magdescripcio from m_magatzems where magregistre > 0"),
                ElementsAre("CEN|CENTRAL"));
}

// Enters both patients from one window. The first gets history number 1 and the second 2, and
// later steps type those numbers into the fields that ask for a patient.
void AClinicsYear::registerPatients()
{
    auto& file = menu<TFPacients2>("ActionPacients");
    click(file, "sbNuevoPac");
    type(file, "ePACNOM", "eva");
    type(file, "ePACCOGNOM1", "nueva");
    type(file, "ePACCOGNOM2", "soler");
    type(file, "ePACTELEFON2", "600123456");
    type(file, "ePACNIF", "12345678z");
    type(file, "ePACEMAIL", "eva@example.org");
    type(file, "ePACNAIXEMENT", "14/05/1990");
    type(file, "ePACADRECA", "Calle Mayor, 7");
    type(file, "eDOM_TITULAR", "eva nueva soler");
    // debitTheMonthsInstalments expects this account as the debtor's in the bank's file.
    type(file, "eDOM_IBAN", "ES9121000418450200051332");
    click(file, "sbOkPac");
    // The NIF typed with a small z is stored with a capital one, and this search depends on it.
    eva = value("select pacregistre from s_pacients where pacnif = '12345678Z'").toInt();
    ASSERT_GT(eva, 0);
    EXPECT_EQ(textOf(file, "lbPacient"), "1  NUEVA SOLER, EVA");

    // Her photo and her identity card, both from the scanner.
    click(file, "sbEditarPac");
    // The record is being edited again, and sbOkPac saves the photo with it. The scanning window
    // opens once for the photo and once from the documents dialog, so its handler is registered
    // for both.
    onDialog("MainForm", scanInColour);
    click(file, "SBAdqFoto");
    onDialog("FPacientsDocs", [](QDialog& documents) {
        onDialog("MainForm", scanInColour);
        click(documents, "sbAdquirir");
        EXPECT_EQ(find<QListWidget>(documents, "lvDocuments").count(), 1);
        click(documents, "sbSortir");
    });
    click(file, "dxBtnDocs");
    verifyDialogsSeen();
    click(file, "sbOkPac");
    // Decoding the stored bytes shows that they form a picture, which a check for a filled column
    // would not.
    EXPECT_FALSE(
        imaging::decode(value("select fotografia from s_pacients where pacregistre = :p", {{"p", eva}}).toBytes())
            .isNull());
    EXPECT_EQ(count("imatges where pacregistre = :p and claregistre = -1 and imgtipo = -1", {{"p", eva}}), 1)
        << "the identity document";

    // She signs the informed consent on the pad, which files it among her documents.
    onDialog("FPrint_Signatura", [](QDialog& dialog) { click(dialog, "bFirmar"); });
    // The pad's window opens from inside this dialog, so its handler is registered within this
    // one, just before the click that brings it up.
    onDialog("FFirmaElec", [](QDialog& dialog) {
        choose(dialog, "cbDispositivo", "Tableta de firma");
        onDialog("FFirmaElecTopaz", [](QDialog& pad) {
            EXPECT_EQ(textOf(pad, "lNombre1"), "NUEVA SOLER, EVA");
            // The order follows the pad: start, strokes, accept, and then bFirmar to sign the
            // document with them.
            click(pad, "bIniciar1");
            drawSignature(pad, "Firma1");
            click(pad, "bAceptar1");
            click(pad, "bFirmar");
        });
        click(dialog, "bFirmar");
    });
    click(file, "Consentimientoinformado1");
    verifyDialogsSeen();
    // The patient has a single signing request at this point, so her key is enough to find it. The
    // assertion comes before the columns are read, as a missing row has none.
    const db::Row consent =
        db.selectRow("select estat, signatures, pdf_final from s_se_documents where pacregistre = :p", {{"p", eva}});
    ASSERT_TRUE(consent) << "no signed consent";
    EXPECT_EQ(consent["estat"].toInt(), 2);
    EXPECT_EQ(consent["signatures"].toInt(), 1);
    EXPECT_THAT(pdfText(consent["pdf_final"].toBytes()),
                AllOf(HasSubstr("NUEVA SOLER, EVA"), HasSubstr("CLÍNICA DENTAL DEL PARQUE, S.L., con NIF B12345674")));
    EXPECT_EQ(count("imatges_miniatures where imgnom = 'Firma eléctronica Consentimiento.pdf'"), 1);

    // Luis comes through his insurer.
    click(file, "sbNuevoPac");
    type(file, "ePACNOM", "luis");
    type(file, "ePACCOGNOM1", "asegurado");
    type(file, "ePACTELEFON2", "611222333");
    // Arranged before the lookup button is clicked, since the click opens the list to pick from.
    // The tariff chosen here makes him an insured patient for the booking and the bill.
    willPick("TRFDESCRIPCIO", "SEGURMED");
    click(file, "eTRFREGISTRELupa");
    click(file, "sbOkPac");
    luis = value("select pacregistre from s_pacients where paccognom1 = 'ASEGURADO'").toInt();
    ASSERT_GT(luis, 0);
    EXPECT_THAT(texts("select s.pachistorian, t.trfdescripcio from s_pacients s join tarifes t "
                      "on t.trfregistre = s.trfregistre where s.pacregistre = :p",
                      {{"p", luis}}),
                ElementsAre("2|SEGURMED"));
    file.close();
    settle();
}

// Books two appointments in different ways and keeps both keys for the later steps. The agenda
// stays open while the waiting list is in use, because the drop at the end needs its morning grid.
void AClinicsYear::bookTheFirstAppointments()
{
    const QDate today = Clock::today();
    auto& agenda = menu<TFCitacions>("ActionCitacions");
    agenda.SituaData(today);
    agenda.Refresca();
    // The window takes the history number, 1, whereas the check below compares the patient's key.
    bookAt(agenda, "10:00", "1", "30");
    evasFirst = appointmentAt(today, "10:00");
    ASSERT_GT(evasFirst, 0);
    EXPECT_EQ(value("select pacregistre from s_citacions where citregistre = :c", {{"c", evasFirst}}).toInt(), eva);

    // Luis waits on the general list until the receptionist drops him on the agenda at eleven.
    menuEntry(*main, "AlistasEspera").trigger();
    settle();
    TFLlistes& lists = *TFLlistes::shown();
    choose(lists, "cbLlista", "GENERAL");
    onDialog("FLlistesNova", [](QDialog& dialog) {
        enter(dialog, "ePaciente", "2");
        enter(dialog, "eProfesional", "AR");
        enter(dialog, "eObservaciones", "PREFIERE MAÑANAS");
        click(dialog, "sbGrabar");
    });
    click(lists, "sbAnyadir");
    verifyDialogsSeen();
    const int waiting = value("select lisregistre from listas where pacregistre = :p", {{"p", luis}}).toInt();
    ASSERT_GT(waiting, 0);
    EXPECT_THAT(columnTexts(lists, "DadesGridListas", "PACNOMCOMPLERT"), ElementsAre("ASEGURADO, LUIS"));
    // Dropping a waiting patient on a slot opens this dialog with his history number already in
    // it.
    onDialog("FNovaCita", [](QDialog& booking) {
        EXPECT_EQ(textOf(booking, "EPacient"), "2");
        type(booking, "CB", "15");
        click(booking, "sbOK");
    });
    auto& morning = find<agenda::SlotGrid>(agenda, "DBG1_1");
    // The drag itself is not played out: the drop is delivered to the grid's viewport at the
    // eleven o'clock slot, with data that names the waiting-list entry by its key.
    drop(*morning.viewport(), slotAt(morning, "11:00"), TFLlistes::dragData(waiting));
    verifyDialogsSeen();
    luisFirst = appointmentAt(today, "11:00");
    ASSERT_GT(luisFirst, 0);
    // The appointment and the list entry point at each other, and both directions are checked. The
    // tariff on the appointment is the patient's own, although the booking dialog was not given
    // one.
    EXPECT_THAT(texts("select c.pacregistre, t.trfdescripcio, c.lisregistre from s_citacions c "
                      "join tarifes t on t.trfregistre = c.trfregistre where c.citregistre = :c",
                      {{"c", luisFirst}}),
                ElementsAre(QString("%1|SEGURMED|%2").arg(luis).arg(waiting)));
    EXPECT_EQ(value("select citregistre from listas where lisregistre = :l", {{"l", waiting}}).toInt(), luisFirst);
    EXPECT_THAT(columnTexts(lists, "DadesGridListas", "PACNOMCOMPLERT"), IsEmpty()) << "nobody waits any more";
    lists.close();
    agenda.close();
    settle();

    // Eva's check-up a year from now, and the letter that reminds her of it.
    auto& recalls = menu<TFAvisos>("ActionAvisos");
    click(recalls, "neInsertar");
    enter(recalls, "EPAcient", "1");
    enter(recalls, "ETipus", "REV");
    enter(recalls, "ETexte", "revisión anual");
    type(recalls, "EData", today.addYears(1).toString("dd/MM/yyyy"));
    click(recalls, "neGravar");
    EXPECT_THAT(texts("select pacregistre, avimes, tavregistre from avisos"), ElementsAre(QString("%1|1|1").arg(eva)));
    std::string letter;
    // The preview's text reaches `letter` during the click below, so it is read after
    // verifyDialogsSeen has confirmed that the preview came.
    expectPreview(letter);
    click(recalls, "neFiltrar");
    verifyDialogsSeen();
    EXPECT_THAT(letter, AllOf(HasSubstr("EVA NUEVA SOLER"), HasSubstr("Calle Mayor, 7"), HasSubstr("revisión anual"),
                              HasSubstr("Le recordamos que ha llegado el momento de su revisión")));
    recalls.close();
    settle();
}

// Leaves the two collections that closeTheDaysCash expects, 60 for the filling and 100 for the
// down payment, and the budget whose instalments are debited in the next months.
void AClinicsYear::chargeTheFirstVisitAndBudgetACrown()
{
    arrives(evasFirst);
    {
        TFGestio_Visites& workspace = openVisit(evasFirst);
        addTreatment(workspace, "OBC");
        EXPECT_EQ(texts("select texte, import_total from visites_tractaments where visregistre = :v",
                        {{"v", visitOf(evasFirst)}}),
                  QStringList{"OBTURACIÓN COMPUESTA|60"});
        endVisit(workspace);
    }

    // Charged with an invoice, paid in full, and the invoice printed.
    auto& desk = menu<TFGestio_Economica>("ActionFacturacio");
    // The visit has been ended and its workspace closed before the front desk takes it from the
    // day's list.
    takeFromTheDay(desk, evasFirst);
    find<QCheckBox>(desk, "CBFactura").setChecked(true);
    type(desk, "eCobrado", "60");
    std::string invoice;
    expectPreview(invoice);
    click(desk, "sbProcesar");
    verifyDialogsSeen();
    // The charge is reached through the visit, so the query proves the link between them too. Paid
    // in full shows as a total of 60 with 0 pending, and a fraregistre above 0 means that there is
    // an invoice.
    const db::Row charge = db.selectRow("select c.codi, c.total, c.pendent_cobrar, c.fraregistre from visites v "
                                        "join carregs c on c.carregistre = v.carregistre where v.visregistre = :v",
                                        {{"v", visitOf(evasFirst)}});
    ASSERT_TRUE(charge) << "the visit was not charged";
    EXPECT_GT(charge["fraregistre"].toInt(), 0);
    EXPECT_EQ(charge["total"].toDecimal(), 60);
    EXPECT_EQ(charge["pendent_cobrar"].toDecimal(), 0);
    EXPECT_THAT(invoice,
                AllOf(HasSubstr(charge["codi"].toString().toStdString()), HasSubstr("NUEVA SOLER, EVA"),
                      HasSubstr("CLÍNICA DENTAL DEL PARQUE, S.L."), HasSubstr("B12345674"), HasSubstr("60,00")));

    // A crown, with a down payment of 100 and three monthly instalments, accepted and its down payment taken.
    newBudget(desk, "RUIZ PONS, ANA - ODONTOLOGÍA");
    click(desk, "nvInsertar");
    enter(desk, "ETractament", "COR");
    click(desk, "nvGravar");
    settle();
    // 400 − 100 = 300, in three parts of 100; with the down payment that makes four rows of 100.
    // The down payment is taken on acceptance, the rest month by month.
    const Instalments instalments = acceptInInstalments(desk, "100", "3");
    EXPECT_THAT(instalments.totals, ElementsAre("100,00", "100,00", "100,00", "100,00"));
    EXPECT_EQ(instalments.taken, "100,00");
    EXPECT_THAT(
        texts("select preestat, import_total, import_entrada from pressupostos where pacregistre = :p", {{"p", eva}}),
        ElementsAre("1|400|100"));
    // A carregistre of 0 marks an instalment not charged yet. The down payment has been charged
    // and drops out, which leaves the three that fall due a month apart.
    EXPECT_THAT(texts("select cast(q.data as date), q.total from pressupostos_quotes q join pressupostos p "
                      "on p.preregistre = q.preregistre where p.pacregistre = :p and q.carregistre = 0 order by 1",
                      {{"p", eva}}),
                ElementsAre("11/02/2027|100", "11/03/2027|100", "11/04/2027|100"));
    desk.close();
    settle();
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}

// No amount is typed at the front desk, since the insurer is the one to pay. The charge goes to
// carregistre_mutua, and the day's cash stays at the 160 that the first patient paid.
void AClinicsYear::seeTheInsuredVisit()
{
    arrives(luisFirst);
    {
        TFGestio_Visites& workspace = openVisit(luisFirst);
        addTreatment(workspace, "REV");
        endVisit(workspace);
    }
    {
        auto& desk = menu<TFGestio_Economica>("ActionFacturacio");
        takeFromTheDay(desk, luisFirst);
        // The paper's content is not checked here, but the preview still opens and needs a
        // handler.
        onDialog("frxPreview", [](QDialog&) {});
        click(desk, "sbProcesar");
        verifyDialogsSeen();
        desk.close();
        settle();
    }
    // 40 is the insurer's price and not the private 30. The comparison with 0 comes back as 1 when
    // the line has a charge to the insurer.
    EXPECT_THAT(texts("select t.total_mutua, t.carregistre_mutua > 0 from visites_tractaments t "
                      "where t.visregistre = :v",
                      {{"v", visitOf(luisFirst)}}),
                ElementsAre("40|1"))
        << "the insurer's charge, at its price";
}

// Needs the check-up from seeTheInsuredVisit, the one visit there is to bill, and leaves the
// invoice that collectTheInsurersInvoice sees paid.
void AClinicsYear::invoiceTheInsurersMonth()
{
    // At the month's end the insurer's visits become its invoice, which is printed.
    on(QDate(2027, 1, 29));
    const int segurmed = value("select trfregistre from tarifes where trfdescripcio = 'SEGURMED'").toInt();
    auto& insurers = menu<TFResumen_Mutuas>("AResumen_Mutuas");
    enter(insurers, "EditFind1", QString::number(segurmed));
    click(insurers, "rb1_0");
    click(insurers, "bCheckAll");
    // The total of what is ticked, here one check-up at 40, is read before the invoice is made
    // from it.
    EXPECT_EQ(textOf(insurers, "elImport"), "40,00");
    click(insurers, "rbFra_0");
    expectQuestion("Quieres iniciar el proceso de facturación", Answer::Yes);
    click(insurers, "dxButton1");
    verifyDialogsSeen();
    const db::Row invoice =
        db.selectRow("select frmregistre, frmnumerotxt, frmimport, frmimport_net from tarifes_factures "
                     "where trfregistre = :t",
                     {{"t", segurmed}});
    ASSERT_TRUE(invoice) << "no invoice to the insurer";
    EXPECT_EQ(invoice["frmimport"].toDecimal(), 40);
    // 15 % of 40 is 6, so 34 is what the insurer will pay.
    EXPECT_EQ(invoice["frmimport_net"].toDecimal(), 34) << "less the withholding of 15 %";
    // Printing acts on the row under the cursor. The list is therefore widened first and the new
    // invoice located in it, or another row might be printed.
    choose(insurers, "JvDBSearchComboBox3", "Todas");
    ASSERT_TRUE(find<TDadesGrid>(insurers, "DadesGrid2").dataSet()->locate("FRMREGISTRE", invoice["frmregistre"]));
    std::string printed;
    expectPreview(printed);
    click(insurers, "dxButton6");
    verifyDialogsSeen();
    EXPECT_THAT(printed, AllOf(HasSubstr(invoice["frmnumerotxt"].toString().toStdString()), HasSubstr("SEGURMED"),
                               HasSubstr("A08000001"), HasSubstr("40,00"), HasSubstr("34,00")));
    insurers.close();
    settle();
}

void AClinicsYear::collectTheInsurersInvoice()
{
    on(QDate(2027, 2, 15));
    auto& insurers = menu<TFResumen_Mutuas>("AResumen_Mutuas");
    // The insurer has been invoiced once, so the filter on keys above 0 leaves a single row.
    const db::Row issued = db.selectRow("select frmregistre, frmnumerotxt from tarifes_factures where frmregistre > 0");
    const int invoice = issued["frmregistre"].toInt();
    // The page is chosen by its position, so a tab added before it would send the clicks below to
    // the wrong page.
    find<QTabWidget>(insurers, "PC").setCurrentIndex(3);
    click(insurers, "rbPendents");
    choose(insurers, "JvDBSearchComboBox7", "SEGURMED");
    ASSERT_TRUE(find<TDadesGrid>(insurers, "DadesGrid5").dataSet()->locate("FACTURA", issued["frmnumerotxt"]));
    click(insurers, "RadioButton4");
    click(insurers, "nvInsertar");
    // The net amount: with the 6 of withholding, the 34 settle an invoice of 40 and nothing stays
    // pending.
    type(insurers, "eImportCobro", "34");
    enter(insurers, "dbFormaPago", "2");
    click(insurers, "nvGravar");
    EXPECT_THAT(columnTexts(insurers, "DadesGrid5", "FACTURA"), IsEmpty()) << "nothing pending";
    EXPECT_EQ(value("select sum(total) from tarifes_cobraments where frmregistre = :f", {{"f", invoice}}).toDecimal(),
              34);
    insurers.close();
    settle();
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}

// Called for the first of February, of March and of April, and it moves the clock to that day. The
// forecast then offers the one instalment that falls due on the 11th: those of earlier months have
// been charged, and those of later months are not shown yet. The assertion on a single record
// depends on both.
void AClinicsYear::debitTheMonthsInstalments(QDate month)
{
    using namespace sepa_files;
    on(month);
    // The quoted parts of the format are copied as they stand, so February gives
    // remesa-2027-02.xml, and the three runs do not overwrite one another's file.
    const QString path = files.filePath(month.toString("'remesa-'yyyy-MM'.xml'"));
    auto& debits = menu<TFFacturacio_Pre>("ActionFacturacio_Pre");
    auto& forecast = *find<TDadesGrid>(debits, "DadesGrid7").dataSet();
    EXPECT_THAT(columnTexts(debits, "DadesGrid7", "PACNOMCOMPLERT"), ElementsAre("NUEVA SOLER, EVA"));
    EXPECT_THAT(columnTexts(debits, "DadesGrid7", "DOM_ERROR"), ElementsAre("0")) << "her account is in her file";
    ASSERT_EQ(forecast.recordCount(), 1);
    choose(debits, "cbBancs",
           "CUENTA PRINCIPAL - " + value("select empnom from s_empreses where empregistre = 1").toString());
    // One click leads through the question, the file dialog and the closing message, so the three
    // answers are prepared in that order before it.
    expectQuestion("Quiere efectuar la facturación", Answer::Yes);
    answerFileDialog(path);
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(debits, "BFact");
    verifyDialogsSeen();
    debits.close();
    settle();

    // The file is first held against the schema and against its own totals, and then single values
    // are compared.
    EXPECT_EQ(schemaErrors(path), "");
    const QByteArray file = contents(path);
    EXPECT_THAT(wrongTotals(file), IsEmpty());
    // The number of transactions stands twice in a direct debit file, in the group header and in
    // the payment block. One instalment gives 1 in both.
    EXPECT_THAT(elements(file, "NbOfTxs"), ElementsAre("1", "1"));
    // The creditor's account comes first and the debtor's after it: the one entered in
    // setUpTheClinic, then the one in the patient's record.
    EXPECT_THAT(elements(file, "IBAN"), ElementsAre("ES6621000418401234567891", "ES9121000418450200051332"));
    EXPECT_THAT(elements(file, "BIC"), testing::Contains("CAIXESBBXXX"));
    // Made of the country ES, the check digits 11, the suffix 001 of the clinic's bank account and
    // its NIF. Another NIF would change the check digits as well; another suffix would not, as
    // they are worked out without it.
    EXPECT_THAT(elements(file, "Id"), testing::Contains("ES11001B12345674")) << "the clinic's creditor identifier";
    EXPECT_THAT(
        texts("select q.total, c.fraregistre > 0, c.estat from pressupostos_quotes q "
              "join carregs c on c.carregistre = q.carregistre join pressupostos p "
              "on p.preregistre = q.preregistre where p.pacregistre = :p and cast(q.data as date) = '2027-02-11'",
              {{"p", eva}}),
        ElementsAre("100|1|3"))
        << "invoiced, and collected by the bank";
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}

// Runs before fitTheCrown, which takes a toothbrush from the ten received here and sends the crown
// to the laboratory entered last.
void AClinicsYear::stockTheWarehouse()
{
    on(QDate(2027, 1, 20));
    auto& suppliers = menu<TFMGProveidors>("AMGProveidors");
    addSupplier(suppliers, "dental sur", "B41000001");
    suppliers.close();
    settle();

    // A toothbrush sold at the visits out of the central warehouse.
    auto& articles = menu<TFMGArticles>("AMGArticles");
    // Sold at 6 and bought below at 2. Both figures come back in the dentist's settlement, where
    // 40 % of 6 less half of 2 is 1,40.
    addArticleForSale(articles, "cep01", "cepillo suave", "6", "1", "ODONTO");
    articles.close();
    settle();

    // Ten ordered at 2,00, authorised and received.
    auto& orders = menu<TFMGComandes>("AMGComandes");
    newOrder(orders, "1", "1");
    // 10 units at 2 make the 20,00 on the paper and the stock of 10 at the end.
    addLine(orders, "CEP01", "10", "2");
    std::string order;
    expectPreview(order);
    click(orders, "neFiltrar");
    verifyDialogsSeen();
    EXPECT_THAT(order, AllOf(HasSubstr("DENTAL SUR"), HasSubstr("CEPILLO SUAVE"), HasSubstr("20,00")));
    orders.close();
    settle();
    on(QDate(2027, 1, 25));
    auto& received = menu<TFMGEntradesMag>("AMGEntradesMag");
    authorise(received);
    // Receiving the whole quantity at once is what brings the order to state 6; a part of it would
    // leave the order open.
    move(received, "10");
    received.close();
    settle();
    EXPECT_EQ(value("select cprsituacio from m_comandespro").toInt(), 6) << "received in full";
    EXPECT_EQ(stock("CEP01"), Decimal(10));

    // The laboratory that makes the crowns.
    auto& laboratories = menu<TFArchivo_Lab>("Archivo_Lab");
    click(find<QWidget>(laboratories, "BBNavigator1"), "neInsertar");
    enter(laboratories, "eNom", "PRÓTESIS NORTE");
    click(find<QWidget>(laboratories, "BBNavigator1"), "neGravar");
    laboratories.close();
    settle();
    EXPECT_THAT(texts("select labnom from laboratorios where labregistre > 0"), ElementsAre("PRÓTESIS NORTE"));
}

// Brings the budget, the warehouse, the deposit and the laboratory together. It has to follow
// February's direct debit, because the 200 it pays with are the down payment of 100 and that
// month's instalment of 100.
void AClinicsYear::fitTheCrown()
{
    on(QDate(2027, 2, 11));
    const int cita = book(1, "10:00", "60");
    ASSERT_GT(cita, 0);
    arrives(cita);
    {
        TFGestio_Visites& workspace = openVisit(cita);
        click(workspace, "tsPlaTerapeutic");
        // Moving this dataset's cursor is how the crown's row is found: the double-click below
        // takes its row number from here.
        auto& plan = *find<TDadesGrid>(workspace, "DBGridOrvo1").dataSet();
        ASSERT_TRUE(plan.locate("TRACODI", "COR")) << "the budget's crown is in the plan";
        // The double-click bills the planned crown in the visit. A ptrregistre above 0 is the
        // line's link back to the plan, and afterwards the budget's own row counts one visit.
        doubleClickCell(workspace, "DBGridOrvo1", plan.row(), "TEXTE");
        EXPECT_THAT(texts("select tracodi, import_total, ptrregistre > 0 from visites_tractaments "
                          "where visregistre = :v",
                          {{"v", visitOf(cita)}}),
                    ElementsAre("COR|400|1"));
        // She takes a toothbrush, which leaves the warehouse.
        addTreatment(workspace, "CEP01");
        // 10 − 1 = 9. Adding the line is enough: the unit leaves the warehouse while the visit is
        // still open.
        EXPECT_EQ(stock("CEP01"), Decimal(9));
        endVisit(workspace);
    }
    EXPECT_THAT(texts("select t.num_visites, t.iniciat from pressupostos_tractaments t join pressupostos p "
                      "on p.preregistre = t.preregistre where p.pacregistre = :p",
                      {{"p", eva}}),
                ElementsAre("1|X"))
        << "the budget shows it billed";

    // The front desk pays the visit out of what she has paid in advance.
    auto& desk = menu<TFGestio_Economica>("ActionFacturacio");
    takeFromTheDay(desk, cita);
    // The payment method that draws on the deposit is looked up by its flags, so its name may
    // change without breaking the step.
    choose(desk, "CB",
           value("select first 1 nombre from formas_pago where deposito = '1' and sistema = 1 order by forma_pago")
               .toString());
    type(desk, "eCobrado", "200");
    onDialog("frxPreview", [](QDialog&) {});
    click(desk, "sbProcesar");
    verifyDialogsSeen();
    desk.close();
    settle();
    // 400 for the crown and 6 for the toothbrush make 406. Less the 200 from the deposit, 206 stay
    // pending until payTheRestOfTheCrown.
    EXPECT_THAT(texts("select c.total, c.pendent_cobrar from visites v join carregs c "
                      "on c.carregistre = v.carregistre where v.visregistre = :v",
                      {{"v", visitOf(cita)}}),
                ElementsAre("406|206"))
        << "the down payment and February's instalment paid 200";
    EXPECT_THAT(brokenInvariants(db), IsEmpty());

    // The crown goes to the laboratory, and comes back a week later with its cost.
    const int crown = value("select trvregistre from visites_tractaments where visregistre = :v and tracodi = 'COR'",
                            {{"v", visitOf(cita)}})
                          .toInt();
    {
        // Closed again before the clock moves, so the return a week later is entered in a window
        // opened on that day.
        auto& laboratory = menu<TFLaboratorio>("AControl_laboratoris");
        sendToTheLaboratory(laboratory, crown, "1", "C-101");
        laboratory.close();
        settle();
    }
    on(QDate(2027, 2, 18));
    auto& laboratory = menu<TFLaboratorio>("AControl_laboratoris");
    // Half of these 95,50 is borne by the dentist in settleTheDentistsMonth, so the cost has to be
    // entered before that step.
    receiveFromTheLaboratory(laboratory, crown, "18/02/2027", "95,50");
    laboratory.close();
    settle();
    EXPECT_THAT(texts("select l.labnom, e.referencia, e.recibido, e.importe from envios_laboratorio e "
                      "join laboratorios l on l.labregistre = e.labregistre where e.trvregistre = :t",
                      {{"t", crown}}),
                ElementsAre("PRÓTESIS NORTE|C-101|1|95,5"));
    EXPECT_THAT(brokenStockInvariants(db), IsEmpty());
}

// Comes after the direct debits of March and April, whose two instalments have put another 200
// into the deposit.
void AClinicsYear::payTheRestOfTheCrown()
{
    on(QDate(2027, 4, 12));
    auto& desk = menu<TFGestio_Economica>("ActionFacturacio");
    willPick("PACNOMCOMPLERT", "NUEVA SOLER");
    click(desk, "SpeedButton14");
    verifyDialogsSeen();
    EXPECT_THAT(textOf(desk, "lPacient").toStdString(), HasSubstr("NUEVA SOLER, EVA"));
    click(desk, "tsCobros");
    // The filling was paid in full on the first day, so the one visit of hers with money still
    // pending is the crown's.
    const int crown = value("select c.carregistre from carregs c join visites v on v.carregistre = c.carregistre "
                            "where c.pacregistre = :p and c.pendent_cobrar > 0",
                            {{"p", eva}})
                          .toInt();
    ASSERT_GT(crown, 0);
    const QString deposit =
        value("select first 1 nombre from formas_pago where deposito = '1' and sistema = 1 order by forma_pago")
            .toString();
    // The two collections together clear the 206 that are pending: 200 out of the deposit and 6 in
    // cash.
    for (const auto& [method, amount] :
         {std::pair{deposit, QString("200")}, std::pair{QString("EFECTIVO"), QString("6")}}) {
        // Located again for the second amount, because the first collection changes the charge and
        // the cursor may no longer be on it.
        ASSERT_TRUE(find<TDadesGrid>(desk, "DadesGrid4").dataSet()->locate("CARREGISTRE", crown));
        onDialog("FCobrosPagos", [&](QDialog& collection) {
            choose(collection, "cbFormaPago", method);
            type(collection, "eImporte", amount);
            click(collection, "abOK");
        });
        click(desk, "sbCobro");
        verifyDialogsSeen();
    }
    desk.close();
    settle();
    EXPECT_EQ(value("select pendent_cobrar from carregs where carregistre = :c", {{"c", crown}}).toDecimal(), 0);
    EXPECT_EQ(economics::balance(db, eva), Decimal()) << "Eva owes nothing and has nothing paid in advance";
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}

// Has to run before a later step moves the clock, because it closes the cash of the current day
// and expects that day to hold both of the collections made so far.
void AClinicsYear::closeTheDaysCash()
{
    // on() would set the time to ten in the morning; eight in the evening comes after the day's
    // work.
    Clock::set(QDateTime(Clock::today(), QTime(20, 0)));
    auto& cash = menu<TFContabilidad>("AMovAuto");
    EXPECT_EQ(find<TDadesGridFooter>(cash, "DBGridFooter1").text("IMPORTE"), "160,00")
        << "the filling and the budget's down payment";
    expectQuestion("Quieres efectuar el cierre de caja de " + Clock::today().toString("dd/MM/yyyy"), Answer::Yes);
    expectMessage("Cierre efectuado correctamente");
    click(cash, "dxCerrar");
    verifyDialogsSeen();
    EXPECT_FALSE(isEnabled(cash, "dxCerrar")) << "nothing left open";
    // cierre is above 0 for a collection that a closing has taken in, and 0 for one still open.
    // The two are the filling's and the down payment's.
    EXPECT_EQ(count("cobraments where cierre > 0 and cast(cobdata as date) = :d", {{"d", Clock::today()}}), 2);
    EXPECT_EQ(count("cobraments where cierre = 0"), 0);
    std::string sheet;
    expectPreview(sheet);
    click(cash, "SpeedButton5");
    verifyDialogsSeen();
    EXPECT_THAT(sheet, AllOf(HasSubstr("NUEVA SOLER, EVA"), HasSubstr("160,00")));
    cash.close();
    settle();
}

// Needs the visits of January and February charged and the laboratory's cost entered, since the
// dentist's share is worked out from both.
void AClinicsYear::settleTheDentistsMonth()
{
    on(QDate(2027, 2, 26));
    auto& settlements = menu<TFLiquidacions>("ALiquidacions");
    choose(settlements, "JvDBSearchComboBox1",
           value("select prfnomcomplert from s_professionals where prfcodi = 'AR'").toString());
    auto& footer = find<TDadesGridFooter>(settlements, "DadesGridFooter1");
    // The filling, the insured check-up at no share, the crown less half the laboratory and the toothbrush less
    // half its cost: 40 % of 60, 0, 40 % of 400 less 47,75, and 40 % of 6 less 1.
    EXPECT_THAT(columnTexts(settlements, "GPendientes", "A_LIQUIDAR"),
                testing::UnorderedElementsAre("24,00", "0,00", "112,25", "1,40"));
    // 60 + 400 + 6 = 466, the insured check-up adding nothing. The costs are 95,50 for the
    // laboratory and 2,00 for the toothbrush. The four shares add up to 24 + 0 + 112,25 + 1,40 =
    // 137,65.
    EXPECT_EQ(footer.text("BASE"), "466,00");
    EXPECT_EQ(footer.text("COST_MATERIAL"), "97,50");
    EXPECT_EQ(footer.text("A_LIQUIDAR"), "137,65");
    // 15 % of 137,65 is 20,6475, rounded to 20,65, and 137,65 − 20,65 = 117.
    EXPECT_EQ(textOf(settlements, "eIrpfQuota"), "20,65");
    EXPECT_EQ(textOf(settlements, "eTotal"), "117,00");
    std::string forecast;
    expectPreview(forecast);
    click(settlements, "SpeedButton4");
    verifyDialogsSeen();
    EXPECT_THAT(forecast,
                AllOf(HasSubstr("RUIZ PONS, ANA"), HasSubstr("137,65"), HasSubstr("20,65"), HasSubstr("117,00")));
    expectQuestion("Quieres efectuar la liquidación", Answer::Yes);
    expectMessage("El proceso de liquidación ha finalizado correctamente");
    click(settlements, "SpeedButton5");
    verifyDialogsSeen();
    // The settled lines have left the pending grid, so a second settlement would start without
    // them.
    EXPECT_TRUE(columnTexts(settlements, "GPendientes", "A_LIQUIDAR").isEmpty()) << "nothing left to settle";
    EXPECT_THAT(texts("select liqbase, liqtotal from liquidacions where liqregistre <> 0"), ElementsAre("137,65|117"));
    settlements.close();
    settle();
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}

// Dated before March's direct debit, so there are three invoices to export: 60, 100 and the credit
// of −100. They go out twice from the same window, and the first export is annulled in between.
void AClinicsYear::exportTheMonthsToAccounting()
{
    using namespace accounting_files;
    on(QDate(2027, 2, 28));
    const QString plus = files.filePath("contaplus"), sol = files.filePath("contasol");
    // The two programs get a folder each, so that the files of one can be counted without those of
    // the other.
    QDir().mkpath(plus);
    QDir().mkpath(sol);
    auto& books = menu<TFContabilidad>("AContabilidad");
    // The window opens from sbCerrar2 further down, and both exports happen inside this handler.
    onDialog("FExportar", [&](QDialog& window) {
        // The filling's invoice, the instalment's, and the instalment's credited when the crown drew on it.
        EXPECT_THAT(columnTexts(window, "DadesGrid1", "FACTURA"),
                    testing::UnorderedElementsAre("F2027-00-00001", "F2027-00-00002", "R2027-50-00001"));
        click(window, "rgFormats_2");
        expectQuestion("traspaso a contabilidad", Answer::Yes);
        answerFileDialog(plus + "/");
        expectMessage("Proceso finalizado correctamente");
        click(window, "bsExporta");
        verifyDialogsSeen();
        EXPECT_THAT(columnTexts(window, "DadesGrid1", "NOMBRE"), IsEmpty());

        // The same invoices again for the other program: the first file's entries are annulled.
        find<QTabWidget>(window, "AdvPageControl1").setCurrentIndex(2);
        // Exported invoices are no longer offered, as the empty list above shows. Annulling the
        // first file's entries frees them, and bsMostrar loads them into the list again for the
        // second format.
        expectQuestion("anular todos los asientos de este fichero?", Answer::Yes);
        click(window, "bsAnula");
        find<QTabWidget>(window, "AdvPageControl1").setCurrentIndex(0);
        click(window, "bsMostrar");
        click(window, "rgFormats_3");
        choose(window, "cbEmpreses", "001 - CLÍNICA (Activa)");
        expectQuestion("traspaso a contabilidad", Answer::Yes);
        answerFileDialog(sol + "/");
        expectMessage("Proceso finalizado correctamente");
        click(window, "bsExporta");
        verifyDialogsSeen();
    });
    click(books, "sbCerrar2");
    verifyDialogsSeen();
    books.close();
    settle();

    const QStringList plusFiles = QDir(plus).entryList(QDir::Files);
    ASSERT_EQ(plusFiles.size(), 2) << plusFiles.join(", ").toStdString();
    // value(0) gives an empty name when no file matches, so a missing file shows up in the checks
    // on its content and not as an index out of range.
    const QString invoices = plus + "/" + plusFiles.filter("ExpFRAS").value(0);
    const PackageFile entries = readPackageFile(invoices);
    EXPECT_TRUE(entries.crlf);
    EXPECT_TRUE(entries.windows1252);
    // The sums of an entry come as text with the two sides apart, for example 60.00|60.00. Equal
    // halves mean that it balances.
    for (const auto& [entry, sums] : entrySums(entries)) {
        const QStringList sides = sums.split('|');
        EXPECT_EQ(sides[0], sides[1]) << "entry " << entry << " balances";
    }
    // The credited instalment is written with negative amounts on both sides, so the third entry
    // cancels the second.
    EXPECT_THAT(entrySums(entries),
                ElementsAre(std::pair{1, QString("60.00|60.00")}, std::pair{2, QString("100.00|100.00")},
                            std::pair{3, QString("-100.00|-100.00")}));
    QStringList workbooks;
    for (QDirIterator it(sol, {"*.xls"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        workbooks << QFileInfo(it.next()).fileName();
    // The accounts went with the first export; the entries and the register of invoices go again.
    EXPECT_THAT(workbooks, testing::UnorderedElementsAre("APU.xls", "IVR.xls"));
    for (QDirIterator it(sol, {"IVR.xls"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QStringList register_;
        // Counted from 0, columns 2, 5 and 11 give the invoice number, the patient's NIF and the
        // total, as the expected rows show. value() gives an empty string where a row is too
        // short.
        for (const QStringList& row : readWorkbook(it.next()).rows)
            register_ << row.value(2) + ' ' + row.value(5) + ' ' + row.value(11);
        EXPECT_THAT(register_,
                    testing::UnorderedElementsAre("F2027-00-00001 12345678Z 60", "F2027-00-00002 12345678Z 100",
                                                  "R2027-50-00001 12345678Z -100"));
    }
    // 3 invoices × 2 lines = 6 rows.
    for (QDirIterator it(sol, {"APU.xls"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        EXPECT_EQ(readWorkbook(it.next()).rows.size(), 6u) << "two lines for each invoice";
}

// Exports through the program's dialog and then opens the archive with outside tools, so the check
// does not depend on the program reading back its own zip.
void AClinicsYear::exportTheHistory()
{
    const QString folder = files.filePath("historia");
    QDir().mkpath(folder);
    onDialog("FExportHC", [&](QDialog& exporting) {
        enter(exporting, "EPacient", "1");
        // Pointing the dialog at the folder and accepting it does the work of picking the folder
        // by hand.
        onDialog("FileDialog", [&](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).setDirectory(folder);
            dialog.accept();
        });
        click(exporting, "sbDestino");
        for (const char* kind : {"chFiliacion", "chCurso", "chDocumentos"})
            find<QCheckBox>(exporting, kind).setChecked(true);
        find<QCheckBox>(exporting, "chComprimir").setChecked(true);
        type(exporting, "eClave", "Clave de Eva 1");
        expectQuestion("exportar los datos seleccionados", Answer::Yes);
        expectMessage("finalizado correctamente");
        click(exporting, "BExportar");
        verifyDialogsSeen();
        // The export leaves its window open, so it is dismissed here to let the menu action
        // finish.
        exporting.reject();
    });
    menuEntry(*main, "AExportaHC").trigger();
    settle();
    verifyDialogsSeen();
    QStringList zips;
    for (QDirIterator it(folder, {"*.zip"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        zips << it.next();
    ASSERT_EQ(zips.size(), 1) << "one archive";
    // The entries are enciphered with AES-256, which Info-ZIP's unzip lists but cannot open: 7-Zip checks them.
    const std::string listed = toolSays("unzip", {"-l", zips[0]});
    EXPECT_THAT(listed, AllOf(HasSubstr("Ficha_Admin.pdf"), HasSubstr("Curso_Clinico.pdf"),
                              HasSubstr("Firma eléctronica Consentimiento.pdf")));
    // Gives the tool's exit code, which is 0 on success. -y answers its prompts, since files left
    // by one run could otherwise make the next one wait for a reply.
    const auto sevenZip = [&](const QString& password) {
        QProcess tool;
        tool.start("7z", {"x", "-p" + password, "-o" + folder + "/abierto", "-y", zips[0]});
        tool.waitForFinished(60'000);
        return tool.exitCode();
    };
    EXPECT_NE(sevenZip("Otra clave"), 0) << "a wrong password opens nothing";
    ASSERT_EQ(sevenZip("Clave de Eva 1"), 0);
    QStringList opened;
    // There is no Subdirectories flag here, so the file is expected at the top of the unpacked
    // archive.
    for (QDirIterator it(folder + "/abierto", {"*Ficha_Admin.pdf"}, QDir::Files); it.hasNext();)
        opened << it.next();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(toolSays("pdftotext", {opened[0], "-"}), AllOf(HasSubstr("NUEVA SOLER"), HasSubstr("12345678Z")));
}

// Works on two days: the picture is scanned on the day of the check-up and archived at the year's
// end, in the archive whose path the constructor has set.
void AClinicsYear::scanAndArchiveAnXRay()
{
    auto& window = menu<TFGestorDocumental>("AGestorDocumental");
    TfrImatges& store = window.store();
    // The scan is filed under the patient on show, so her name is checked before it is made.
    click(window, "SBSeguent");
    EXPECT_EQ(textOf(window, "lNom"), "NUEVA SOLER, EVA");
    onDialog("MainForm", [](QDialog& editor) { scanInto(editor, "Gray", "Periapical 46"); });
    click(store, "SBNova_Img");
    verifyDialogsSeen();
    // The name given in the image editor is how the picture is found again; its key then follows
    // it into the archive.
    const int xray = value("select imgregistre from imatges_miniatures where imgnom = 'Periapical 46'").toInt();
    ASSERT_GT(xray, 0);
    window.close();
    settle();

    // At the year's end everything up to the day goes to the archive, and is still shown from there.
    on(QDate(2027, 12, 30));
    onDialog("FTraspasHID", [this](QDialog& dialog) {
        enter(dialog, "eData", Clock::today().toString("dd/MM/yyyy"));
        click(dialog, "CBImatges");
        // The counter starts with one picture to move. After the run none is left, and the count
        // for the archive has gone from nothing to that one.
        EXPECT_EQ(textOf(dialog, "lImatges"), "0/1");
        expectQuestion("iniciar el proceso", Answer::Yes);
        click(dialog, "SBTraspassar");
        EXPECT_EQ(textOf(dialog, "lImatges"), "0/0") << "nothing left to move";
        EXPECT_EQ(textOf(dialog, "lHistoric"), "1");
        dialog.reject();
    });
    menuEntry(*main, "ATraspasHID").trigger();
    settle();
    verifyDialogsSeen();
    // The picture itself leaves imatges, while its row in imatges_miniatures stays, with historic
    // set to 1 to tell that the picture now lies in the archive.
    EXPECT_EQ(count("imatges where imgregistre = :k", {{"k", xray}}), 0) << "no longer in the clinic's database";
    EXPECT_EQ(value("select historic from imatges_miniatures where imgregistre = :k", {{"k", xray}}).toInt(), 1);
    // The archive is a database of its own, which must be connected before the query below can ask
    // it for the picture under the same key.
    ASSERT_TRUE(DMArxius.ConnectarHID());
    EXPECT_FALSE(
        imaging::decode(
            DMArxius.FibHID().selectValue("select imagen from imatges where imgregistre = :k", {{"k", xray}}).toBytes())
            .isNull())
        << "the archive has the picture";
}

// Expects the clock on the day of the check-up and the questionnaire already drawn; the test's
// step before this one does both. The questionnaire and the report belong to the open visit, so
// endVisit comes last.
void AClinicsYear::seeTheCheckUp()
{
    const int cita = book(1, "12:00");
    ASSERT_GT(cita, 0);
    arrives(cita);
    TFGestio_Visites& workspace = openVisit(cita);
    addTreatment(workspace, "REV");
    fillAndSignTheQuestionnaire(workspace);
    writeAndMailTheReport(workspace);
    endVisit(workspace);
}

// Leaves a questionnaire with a box named "Alergias" in the clinic's database, which
// fillAndSignTheQuestionnaire needs to find. The name, the number 1 and the title are shared
// between the two methods.
void AClinicsYear::drawTheQuestionnaire()
{
    // Ambrela starts the designer for the user who is working, whose window it opens.
    launches.clear();
    menuEntry(*main, "ActionZezozudadaruz").trigger();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(QFileInfo(launches[0].target).baseName().toLower(), "zezozudadaruz");
    // The designer learns who is working from its one argument, the user's key.
    EXPECT_EQ(launches[0].arguments, QStringList{QString::number(FValors.Usuari)});
    const int user = launches[0].arguments.value(0).toInt();
    launches.clear();
    // The launch was recorded and not carried out. The test opens the designer's window itself, on
    // the clinic's database, with the user taken from the recorded argument.
    designer::TfrmToolForm window(DMArxius.FIBDades(), user);
    window.resize(1200, 700);
    showWindow(window);

    onDialog("FNouCuestionari", [](QDialog& dialog) {
        // The first questionnaire is offered number 1, and the queries here and in
        // fillAndSignTheQuestionnaire ask for it by that number.
        EXPECT_EQ(textOf(dialog, "SEID"), "1");
        type(dialog, "ENombre", "Salud general");
        type(dialog, "SEPaginas", "1");
        click(dialog, "BAceptar");
    });
    click(window, "sbtSource");
    verifyDialogsSeen();
    // A caption and a box for the allergies, placed with the mouse from the palette and named in the inspector.
    design::Layer& layer = window.page().layer();
    // Turns a point of the first page into widget pixels, so the clicks land at the same place of
    // the drawing whatever its scale on screen.
    const auto at = [&](int x, int y) { return layer.toWidget(0, QRectF(x, y, 0, 0)).topLeft().toPoint(); };
    click(window, "sbtPaletteEtiqueta");
    // The palette click picks the kind of item and the click on the page places it, so the two go
    // in pairs.
    QTest::mouseClick(&layer, Qt::LeftButton, {}, at(20, 20));
    click(window, "sbtPaletteCuadroTexto");
    QTest::mouseClick(&layer, Qt::LeftButton, {}, at(160, 20));
    // A new item is named by its kind and a number. It has to be selected before the rename,
    // because the inspector works on the selection, and Return confirms the typed name.
    ASSERT_TRUE(window.page().itemNamed("CuadroTexto1"));
    window.page().selectItem(window.page().itemNamed("CuadroTexto1"));
    type(window.inspector(), "p_Name", "Alergias");
    press(Qt::Key_Return);
    ASSERT_TRUE(window.page().itemNamed("Alergias"));
    click(window, "sbtSave");
    settle();
    EXPECT_FALSE(window.modified());
    // A superset, so that fields stored beside these two do not fail the check. Etiqueta1 keeps
    // the name it was given, and Alergias shows that the rename was saved.
    EXPECT_THAT(texts("select nombre from cs_cuestionaris_campos where id_cuestionari = 1 order by nombre"),
                testing::IsSupersetOf({"Alergias", "Etiqueta1"}));
    EXPECT_EQ(value("select descripcion from cs_cuestionaris where id_cuestionari = 1").toString(), "Salud general");
    window.close();
    settle();
}

// Goes from answers to a signed PDF: the questionnaire is filled in, saved, printed, sent by the
// signing companion and brought back. The number of the signing request ties the pieces together,
// since the filled-in questionnaire and the signed document both carry it.
void AClinicsYear::fillAndSignTheQuestionnaire(TFGestio_Visites& workspace)
{
    click(workspace, "tsPlantillas");
    QWidget& page = find(workspace, "tsPlantillas");
    auto& frame = *page.findChild<TfrZezozudadaruz*>();
    onDialog("FEscogeForm", [](QDialog& chooser) {
        // An ASSERT in a handler leaves the handler and not the step around it, so a missing entry
        // also shows in the check on isEditing below.
        ASSERT_TRUE(selectItem(find<QTreeWidget>(chooser, "dxDBTreeView2"), "Salud general"))
            << "the new questionnaire is not offered";
        click(chooser, "dxButton1");
    });
    click(frame, "sbNuevaEnc");
    verifyDialogsSeen();
    ASSERT_TRUE(frame.isEditing());
    // The name given in the designer is the object name of the box here. A null pointer would mean
    // that the page was built without it, so it is checked before the answer is typed.
    auto* allergies = frame.findChild<QLineEdit*>("Alergias");
    ASSERT_NE(allergies, nullptr);
    allergies->setFocus();
    QTest::keyClicks(allergies, "Penicilina");
    click(frame, "sbGrabaCue");
    const db::Row filled = db.selectRow("select e.id_encuesta, e.visregistre from cs_encuestas e "
                                        "where e.id_cuestionari = 1 and e.pacregistre = :p",
                                        {{"p", eva}});
    ASSERT_TRUE(filled) << "the questionnaire was not saved";
    // The answers are filed under the visit in progress as well as under the patient.
    EXPECT_EQ(filled["visregistre"].toInt(), workspace.openVisit()->visit);

    // Printed, with what she answered.
    std::string printed;
    expectPreview(printed);
    click(frame, "SBImpEnc");
    verifyDialogsSeen();
    EXPECT_THAT(printed, HasSubstr("Penicilina"));

    // Signed through the outside service: the companion sends it, and once the service has it signed, brings it back.
    db.execute("update parametres_generals set valor_text = :url where acronim = 'VIDSIGNER_API_URL'",
               {{"url", signatures.url()}});
    db.execute("update parametres_generals set valor_text = 'v2.0' where acronim = 'VIDSIGNER_API_VERSIO'");
    // Cleared so that the companion is run for the launches of this signature and not for older
    // ones.
    launches.clear();
    onDialog("FFirmaElec", [](QDialog& dialog) {
        choose(dialog, "cbDispositivo", "Firma a distancia");
        click(dialog, "bFirmar");
    });
    click(frame, "sbFirmar");
    verifyDialogsSeen();
    // The highest number is the questionnaire's request, as the consent signed in January was
    // stored before it.
    const int request = value("select max(sdoregistre) from s_se_documents").toInt();
    ASSERT_GT(request, 0);
    // The companion is run from the recorded launches, at the clock's time and for this request's
    // number. One document then reaches the service.
    support::runSigningCompanion(launches, {QString::number(request)}, Clock::now());
    EXPECT_EQ(signatures.count("send2SignAmbrela"), 1);
    // From here on the service reports the document as signed, so the refresh in the list below
    // has something to bring back.
    signatures.setStatus("HASH-1", "Signed");
    auto& list = menu<TFSignatures>("ASignatures");
    click(list, "bActualizar");
    support::runSigningCompanion(launches, {"0"}, Clock::now());
    click(list, "rgDocumentos2");
    QStringList signedTitles;
    for (const data::Record row : list.TSignatures)
        signedTitles << row["DOCUMENT"].toString();
    // The request is the filled-in questionnaire's, under the title that its tree shows: the day it was filled in.
    EXPECT_THAT(signedTitles, testing::Contains(Clock::today().toString("dd/MM/yyyy") + " 10:00"));
    // The filled-in questionnaire keeps the number of its request, so the signed document can be
    // reached from it.
    EXPECT_EQ(value("select sdoregistre from cs_encuestas where id_cuestionari = 1 and id_encuesta = :e",
                    {{"e", filled["id_encuesta"]}})
                  .toInt(),
              request);
    list.close();
    settle();
    // The consent signed on the pad ended in state 2 as well, so both ways of signing finish
    // alike.
    EXPECT_EQ(value("select estat from s_se_documents where sdoregistre = :r", {{"r", request}}).toInt(), 2);
    EXPECT_THAT(
        pdfText(value("select pdf_final from s_se_documents where sdoregistre = :r", {{"r", request}}).toBytes()),
        HasSubstr("Cuestionario de salud firmado"))
        << "the service's signed document is kept";
}

// Writes the report from a template and then mails it from the same page, so the report has to be
// saved before sbEmail is clicked.
void AClinicsYear::writeAndMailTheReport(TFGestio_Visites& workspace)
{
    // The clinic's own template for a clinical report, with what the dentist adds, on the visit's page of reports.
    // The visit's page of reports, by its exact name: the history's own page of reports is "TSInformes".
    auto* reports = workspace.findChild<QWidget*>("tsInformes");
    ASSERT_NE(reports, nullptr);
    // The parent of a tab's page is the stacked widget inside QTabWidget, so the tab widget itself
    // is two levels up.
    qobject_cast<QTabWidget*>(reports->parentWidget()->parentWidget())->setCurrentWidget(reports);
    settle();
    // Choosing a template leads straight on to the editor, so the handlers of both windows are
    // registered before sbNuevo is clicked.
    onDialog("FNuevoInforme", [](QDialog& chooser) {
        ASSERT_TRUE(selectItem(find<patients::reports::TemplateTree>(chooser, "tvModelos"), "Informe clínico"))
            << "no template for a clinical report";
        type(chooser, "eTitulo", "Informe de revisión");
        click(chooser, "sbIniciar");
    });
    onDialog("FEditorNou", [this](QDialog& dialog) {
        auto& editor = dynamic_cast<TFEditorNou&>(dialog);
        EXPECT_THAT(editor.processor().currentDocument().body().toPlainText().toStdString(),
                    HasSubstr("NUEVA SOLER, EVA"))
            << "the template's items are filled in";
        QTest::keyClicks(&editor.processor().currentEditor(), "Corona en 46 bien adaptada, sin caries.");
        // Closing the editor brings up the question about saving, so the answer is arranged before
        // close().
        expectQuestion("", Answer::Third);  // saved
        editor.close();
    });
    click(*reports, "sbNuevo");
    verifyDialogsSeen();
    const db::Row report = db.selectRow("select infregistre, informe from informes where pacregistre = :p and "
                                        "inftitulo = 'Informe de revisión'",
                                        {{"p", eva}});
    ASSERT_TRUE(report) << "the report was not saved";
    EXPECT_THAT(report["informe"].toString().toStdString(), HasSubstr("Corona en 46 bien adaptada"));

    // Mailed to her, through the clinic's account, which the mail window sets up the first time.
    onDialog("FEnviaPDFMail", [this](QDialog& mail) {
        // The account is entered and saved before sending, as the window has none yet. Host and
        // port are those of the test's own server, so the mail stays inside the test.
        click(mail, "sbConfigurar");
        type(mail, "eHost", smtp.host());
        type(mail, "ePort", QString::number(smtp.port()));
        type(mail, "eCorreu", "clinica@example.org");
        find<QCheckBox>(mail, "chAutentica").setChecked(true);
        type(mail, "eUsuari", "clinica");
        type(mail, "eClau", "clave de correo");
        click(mail, "sbGuardarDades");
        // The address is taken from the patient's record, where registerPatients typed it.
        EXPECT_EQ(textOf(mail, "ePara"), "eva@example.org");
        expectMessage("enviado");
        click(mail, "sbEnviar");
    });
    click(*reports, "sbEmail");
    verifyDialogsSeen();
    // Stops here when no mail has come, since the next line takes the first one.
    ASSERT_EQ(smtp.mails().size(), 1);
    const support::ReceivedMail mailed = smtp.mails()[0];
    EXPECT_THAT(mailed.recipients, ElementsAre("eva@example.org"));
    const auto parts = mailed.parts();
    // The parts are searched by their type, so the place of the attachment in the mail does not
    // matter.
    const auto pdf = std::ranges::find(parts, QString("application/pdf"), &support::MimePart::type);
    ASSERT_NE(pdf, parts.end()) << "the report goes as a PDF";
    EXPECT_THAT(pdfText(pdf->content), AllOf(HasSubstr("NUEVA SOLER, EVA"), HasSubstr("Corona en 46 bien adaptada")));
}

}  // namespace

// Runs the steps in a fixed order over one database and then checks both sets of invariants on
// what the year has left. A failed EXPECT is reported and the year goes on; a failed ASSERT ends
// it at that step.
TEST_F(AClinicsYear, IsSetUpAndWorkedThroughTheMenusFromItsFirstMorningToTheYearsEnd)
{
    QElapsedTimer took;
    took.start();
    // Each step needs what the ones before it made: the first to fail ends the year.
    const std::initializer_list<std::function<void()>> steps = {
        // Monday the 11th of January: the clinic opens.
        [this] { firstLogin(); },
        [this] { setUpTheClinic(); },
        [this] { registerPatients(); },
        [this] { bookTheFirstAppointments(); },
        [this] { chargeTheFirstVisitAndBudgetACrown(); },
        [this] { seeTheInsuredVisit(); },
        [this] { closeTheDaysCash(); },
        // The rest of January and February.
        [this] { stockTheWarehouse(); },
        [this] { invoiceTheInsurersMonth(); },
        [this] { debitTheMonthsInstalments(QDate(2027, 2, 1)); },
        [this] { fitTheCrown(); },
        [this] { collectTheInsurersInvoice(); },
        [this] { settleTheDentistsMonth(); },
        [this] { exportTheMonthsToAccounting(); },
        [this] { exportTheHistory(); },
        // The budget's last instalments, in spring.
        [this] { debitTheMonthsInstalments(QDate(2027, 3, 1)); },
        [this] { debitTheMonthsInstalments(QDate(2027, 4, 1)); },
        [this] { payTheRestOfTheCrown(); },
        [this] {
            // The budget was accepted with three instalments whose carregistre was 0, and the
            // three direct debits have brought that number down to none.
            EXPECT_EQ(count("pressupostos_quotes q join pressupostos p on p.preregistre = q.preregistre "
                            "where p.pacregistre = :p and q.carregistre = 0",
                            {{"p", eva}}),
                      0)
                << "the crown's budget is paid";
        },
        // June's check-up, and the year's end.
        [this] {
            // Sets the day for the check-up in the next step too, which books its appointment for
            // today.
            on(QDate(2027, 6, 14));
            drawTheQuestionnaire();
        },
        [this] { seeTheCheckUp(); },
        [this] { scanAndArchiveAnXRay(); },
    };
    for (const std::function<void()>& step : steps) {
        step();
        // An ASSERT returns just from the function it stands in, so the loop has to ask whether
        // one has failed. Without this the next step would run on data that was not made.
        if (HasFatalFailure())
            return;
    }
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    EXPECT_THAT(brokenStockInvariants(db), IsEmpty());
    quitProgram();
    std::cerr << "The year took " << took.elapsed() / 1000.0 << " s\n";
}
