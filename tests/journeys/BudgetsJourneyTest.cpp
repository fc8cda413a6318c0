#include "../economics/LedgerTest.h"
#include "../economics/sepa/SepaFiles.h"
#include "app/window/UPrincipal.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/teeth/Teeth.h"
#include "chart/visits/UHistoric_Tractaments.h"
#include "chart/workspace/UGestio_Visites.h"
#include "controls/grid/DadesGrid.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "economics/budgets/directdebit/UFacturacio_Pre.h"
#include "economics/budgets/instalments/Instalments.h"
#include "economics/budgets/lines/BudgetLines.h"
#include "economics/budgets/records/Budgets.h"
#include "economics/budgets/window/UPressupostos.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "listings/mail/Mails.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/FrontDesk.h"
#include "support/Grids.h"
#include "support/Listings.h"
#include "support/LoggingIn.h"
#include "support/MainWindow.h"
#include "support/SmtpServer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using testing::AllOf;
using testing::HasSubstr;

namespace {

class NewClinicBeforeLogin : public Clinic {
protected:
    NewClinicBeforeLogin() : Clinic(Contents::EmptyClinic, Start::BeforeLogin) {}
};

/// A new clinic's first budget, made at the front desk reached through the main menu.
class BudgetsJourney : public AtTheFrontDesk<WithBooks<NewClinicBeforeLogin>> {
protected:
    BudgetsJourney()
    {
        run("update s_professionals set activo = 1;"
            "insert into grups_tractaments (grtregistre, grtnom, modregistre) values (1, 'GENERAL', 1);"
            "update tractaments set grtregistre = 1 where traregistre in (902, 903);"
            "update tractaments set peptractamentbmp = 10 where traregistre = 902;"
            "update tractaments set peptractamentbmp = 20 where traregistre = 903;"
            "insert into tractaments (traregistre, tracodi, tranom, modregistre, trapvp) "
            "values (905, 'LIM', 'LIMPIEZA', 1, 40);"
            "insert into tractaments (traregistre, tracodi, tranom, modregistre, trapvp, trapeces, peptractamentbmp, "
            "grtregistre) values (906, 'COR', 'CORONA', 1, 250, '1', 5, 1);"
            "update tractaments set grtregistre = 1 where traregistre = 905;"
            "insert into tarifes (trfregistre, trfdescripcio) values (6, 'TARIFA 2027');"
            "update s_pacients set pacemail = 'ana@example.org' where pacregistre = 1;"
            "update s_pacients set pac_historia_visible = pachistorian, pac_te_historia = '1' where pachistorian > 0;");
    }

    TFPrincipal& logIn()
    {
        expectFirstLogin();
        EXPECT_TRUE(startMainWindow(main.emplace()));
        return *main;
    }

    /// The visit workspace, opened from the menu on the dentist's day, on the patient of that appointment.
    TFGestio_Visites& visitOf(TFPrincipal& window, int appointment)
    {
        // The users' window would give the supervisor the dentist's agenda.
        db.execute("update or insert into s_usuaris_rc (usrregistre, prfregistre) values (:user, 1)",
                   {{"user", FValors.Usuari}});
        click(window, "Novavisita1");
        auto& workspace = *FormulariObert<TFGestio_Visites>();
        choose(workspace, "CB", value("select prfnomcomplert from s_professionals where prfregistre = 1").toString());
        find<QDateEdit>(workspace, "DTPFecha").setDate(today);
        settle();
        doubleClickRow(workspace, "DadesGrid3", "CITREGISTRE", appointment, "PACNOMCOMPLERT");
        return workspace;
    }

    /// What the next preview shows, as pdftotext reads it from its PDF, and the pictures that pdfimages finds in it.
    void expectPreview(std::string& text, int* pictures = nullptr)
    {
        onDialog("frxPreview", [&text, pictures](QDialog& preview) {
            const QByteArray pdf = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.pdf();
            text = pdfText(pdf);
            if (pictures)
                *pictures = int(pdfPictures(pdf).size());
        });
    }

    static void clickTooth(QDialog& dialog, int tooth)
    {
        auto& chart = find<chart::Odontogram>(dialog, "ICapa1");
        clickAt(chart, chart.positionOf(chart::odontogramCell(tooth).center()));
    }
    static void chooseTreatment(QDialog& dialog, const QString& name)
    {
        click(dialog, "Grupo1");
        ASSERT_TRUE(find<TDadesGrid>(dialog, "DadesGrid1").dataSet()->locate("TRANOM", name)) << name.toStdString();
    }

    /// A filling of two surfaces on 16 and a bridge from 13 to 11, chosen on the teeth.
    static void chooseFillingAndBridge(QDialog& dialog)
    {
        chooseTreatment(dialog, "OBTURACIÓN");
        clickTooth(dialog, 16);
        click(dialog, "sb4");
        click(dialog, "sb5");
        chooseTreatment(dialog, "PUENTE");
        clickTooth(dialog, 13);
        clickTooth(dialog, 11);
    }

    int advances() { return count("carregs where anticipo = 1 and pacregistre = 1"); }

    std::optional<TFPrincipal> main;
};

}  // namespace

TEST_F(BudgetsJourney, ABudgetIsMadeAtTheFrontDeskAndBilledFromThePlanOfAVisitPaidOutOfItsDownPayment)
{
    const support::SmtpServer smtp({support::Tls::Trusted, "clinica", "clave"});
    listings::storeMailAccount(db, 0,
                               {smtp.host(), QString::number(smtp.port()), "clinica@example.org", "clinica", "clave"});
    TFPrincipal& window = logIn();
    click(window, "ActionFacturacio1");
    auto& desk = *FormulariObert<TFGestio_Economica>();
    desk.MuestraDatosPaciente(Ana);
    newBudget(desk, "SOLER, ELENA - ODONTOLOGÍA");

    // A filling of two surfaces and a bridge chosen on the teeth, then three cleanings typed.
    onDialog("FSeleccionTratMultiple", [](QDialog& dialog) {
        chooseFillingAndBridge(dialog);
        click(dialog, "SBSortir");
    });
    click(desk, "nvEspecial");
    click(desk, "nvInsertar");
    enter(desk, "ETractament", "LIM");
    type(desk, "EUnidades", "3");
    click(desk, "nvGravar");
    settle();
    EXPECT_THAT(columnTexts(desk, "GTractaments", "TEXTE"),
                ElementsAre("OBTURACIÓN de la pieza 16", "PUENTE de la pieza 13 a la pieza 11", "LIMPIEZA"));
    EXPECT_EQ(value("select obturacions from pressupostos_tractaments where tracodi = 'OBT'").toString(), "01100");
    EXPECT_EQ(value("select import_total from pressupostos where preregistre > 0").toDecimal(), 495)
        << "the tariff's prices: 55, 320 and three of 40";
    click(desk, "nvUp");  // the cleanings before the bridge
    EXPECT_THAT(columnTexts(desk, "GTractaments", "TEXTE"),
                ElementsAre("OBTURACIÓN de la pieza 16", "LIMPIEZA", "PUENTE de la pieza 13 a la pieza 11"));

    // A down payment and three monthly instalments; accepted, and the down payment taken.
    const Instalments spread = acceptInInstalments(desk, "95", "3");
    EXPECT_THAT(spread.totals, ElementsAre("95,00", "133,00", "133,00", "134,00"));
    EXPECT_EQ(spread.taken, "95,00");
    EXPECT_EQ(value("select import_entrada from pressupostos where preregistre > 0").toDecimal(), 95);
    EXPECT_EQ(advances(), 1);
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    const QString number = value("select trim(prenumero_txt) from pressupostos where preregistre > 0").toString();

    // The three layouts on paper, and the instalments mailed.
    std::string treatments, instalments, odontogram;
    int drawings = 0;
    onDialog("FPrint_Pressupostos", [&](QDialog& dialog) {
        expectPreview(treatments);
        click(dialog, "sbTractaments");
        expectPreview(instalments);
        click(dialog, "sbQuotes");
        expectPreview(odontogram, &drawings);
        click(dialog, "sbOdontograma");
        find<QRadioButton>(dialog, "rbEmail").setChecked(true);
        onDialog("FEnviaPDFMail", [&](QDialog& mail) {
            expectMessage("enviado");
            click(mail, "sbEnviar");
        });
        click(dialog, "sbQuotes");
        click(dialog, "sbCancel");
    });
    click(desk, "sbImprime");
    verifyDialogsSeen();
    EXPECT_THAT(treatments,
                AllOf(HasSubstr(number.toStdString()), HasSubstr("OBTURACIÓN de la pieza 16"),
                      HasSubstr("PUENTE de la pieza 13 a la pieza 11"), HasSubstr("LIMPIEZA"), HasSubstr("495,00")));
    EXPECT_THAT(instalments, AllOf(HasSubstr(number.toStdString()), HasSubstr("95,00"), HasSubstr("134,00"),
                                   HasSubstr("ANT-000001")));
    EXPECT_THAT(odontogram, AllOf(HasSubstr(number.toStdString()), HasSubstr("PUENTE de la pieza 13 a la pieza 11")));
    EXPECT_GE(drawings, 1) << "the odontogram with the plan drawn on it";
    ASSERT_EQ(smtp.mails().size(), 1u);

    // Copied at another tariff: the frame shows the copy, pending.
    expectQuestion("Quieres copiar el presupuesto", Answer::Yes);
    onDialog("FPptosCopiar", [this](QDialog& dialog) {
        choose(dialog, "eTarifa", "TARIFA 2027");
        click(dialog, "sbMarcar");
        expectQuestion("Copiar tratamientos seleccionados", Answer::Yes);
        click(dialog, "sbCopiar");
    });
    click(desk, "sbCopiar");
    verifyDialogsSeen();
    EXPECT_EQ(count("pressupostos where pacregistre = 1 and trfregistre = 6 and preestat = 0"), 1);
    EXPECT_EQ(count("pressupostos_tractaments t join pressupostos p on p.preregistre = t.preregistre "
                    "where p.trfregistre = 6"),
              3);

    // Stopped and resumed: the down payment is not asked for again.
    auto& budgets = *find<TDadesGrid>(desk, "DadesGrid1").dataSet();
    ASSERT_TRUE(budgets.locate("PREESTAT", 1));
    expectQuestion("para anularlo definitivamente", Answer::Yes);
    click(desk, "sbPara");
    EXPECT_EQ(count("pressupostos where preestat = 2"), 1);
    ASSERT_TRUE(budgets.locate("PREESTAT", 2));
    expectQuestion("Quieres reanudar el presupuesto", Answer::Yes);
    click(desk, "sbInicia");
    verifyDialogsSeen();
    EXPECT_EQ(count("pressupostos where preestat = 1"), 1);
    EXPECT_EQ(advances(), 1) << "no second down payment";
    EXPECT_EQ(value("select import_entrada from pressupostos where preestat = 1").toDecimal(), 95);
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    desk.close();
    settle();

    // In the visit workspace the same lines are in the plan: the filling taken by a double click, the rest billed.
    const int cita =
        db.call("insert into s_citacions (pacregistre, prfregistre, modregistre, citdata, cithora, citinterval, "
                "trfregistre) values (1, 1, 1, :day, '12:00', 15, (select trfregistre from s_pacients "
                "where pacregistre = 1)) returning citregistre",
                {{"day", today}})[0]
            .toInt();
    const auto lineOf = [&](const QString& code) {
        return value("select t.ptrregistre from pressupostos_tractaments t join pressupostos p "
                     "on p.preregistre = t.preregistre where p.preestat = 1 and t.tracodi = :code",
                     {{"code", code}})
            .toInt();
    };
    auto& workspace = visitOf(window, cita);
    // The future view draws what both budgets plan on the teeth: the filling's two surfaces and the bridge, twice.
    auto& chartOfVisit = find<chart::Odontogram>(workspace, "IOdontograma");
    const auto plannedOn = [&](int tooth) {
        click(workspace, "TABOdontograma");
        click(workspace, "rbVista1");
        click(workspace, "rbVista2");
        return std::ranges::count_if(chartOfVisit.pictures(), [tooth](const chart::LaidPicture& laid) {
            return laid.planned && laid.tooth == tooth;
        });
    };
    EXPECT_EQ(plannedOn(16), 4);
    EXPECT_EQ(plannedOn(13), 2);
    click(workspace, "tsPlaTerapeutic");
    auto& plan = *find<TDadesGrid>(workspace, "DBGridOrvo1").dataSet();
    ASSERT_TRUE(plan.locate("PTRREGISTRE", lineOf("OBT")));
    doubleClickCell(workspace, "DBGridOrvo1", plan.row(), "TEXTE");
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    click(workspace, "tsPlaTerapeutic");
    for (const char* code : {"LIM", "PUE"}) {
        ASSERT_TRUE(plan.locate("PTRREGISTRE", lineOf(code)));
        clickCell(workspace, "DBGridOrvo1", plan.row(), "SELECCIONAR");
    }
    click(workspace, "sbProcesaTtos");
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    // Billed, they leave the future view; the copy still plans its own.
    EXPECT_EQ(plannedOn(16), 2);
    EXPECT_EQ(plannedOn(13), 1);
    EXPECT_THAT(texts("select t.tracodi, t.num_visites, t.iniciat from pressupostos_tractaments t "
                      "join pressupostos p on p.preregistre = t.preregistre where p.preestat = 1 order by t.ordre"),
                ElementsAre("OBT|1|X", "LIM|3|X", "PUE|1|X"))
        << "the budget shows them billed";
    click(workspace, "SBHit");
    auto* patientsTreatments = window.findChild<TFHistoric_Tractaments*>();
    ASSERT_NE(patientsTreatments, nullptr);
    EXPECT_EQ(columnTexts(*patientsTreatments, "DadesGrid1", "TEXTE").size(), 3);
    patientsTreatments->close();
    workspace.close();
    settle();

    // Processed at the front desk, paid out of the deposit: it draws on the down payment.
    click(window, "ActionFacturacio1");
    auto& again = *FormulariObert<TFGestio_Economica>();
    takeFromTheDay(again, cita);
    EXPECT_FALSE(isEnabled(again, "SBValidar")) << "the workspace recorded the lines";
    choose(again, "CB",
           value("select first 1 nombre from formas_pago where deposito = '1' and sistema = 1 order by forma_pago")
               .toString());
    type(again, "eCobrado", "95");
    onDialog("frxPreview", [](QDialog&) {});
    click(again, "sbProcesar");
    verifyDialogsSeen();
    EXPECT_EQ(value("select sum(b.import_cobrat) from cobraments_bestretes b join carregs a "
                    "on a.carregistre = b.carrec_bestreta where a.anticipo = 1 and a.preregistre > 0")
                  .toDecimal(),
              95)
        << "drawn on the budget's down payment";
    again.close();
    settle();
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main->close();
}

TEST_F(BudgetsJourney, AMonthOfDirectDebitsIsInvoicedWrittenRegeneratedReturnedAndUndoneAndAMemberFeeFallsDue)
{
    using namespace economics::budgets;
    using namespace sepa_files;
    run("update s_empreses set empnif = 'B12345674', empadreca = 'C/ MAYOR 1' where empregistre = 1;"
        "update bancs set iban = 'ES6621000418401234567891', sufijo = '001', descripcio = 'CUENTA PRINCIPAL' "
        "where banregistre > 0;"
        "insert into s_entitats (entregistre, entcodi, entnom, entbic) values (1, '2100', 'CAIXABANK', 'CAIXESBBXXX');"
        "update s_pacients set dom_titular = 'ANA GARCÍA', dom_iban = 'ES9121000418450200051332', "
        "pacnif = '12345678Z' where pacregistre = 1;");
    for (const int patient : {Ana, Luis}) {
        const int budget = saveBudget(db, Header::forPatient(db, patient, 1, today, 1, 1), false);
        saveLine(db, {.budget = budget, .treatment = CheckUp, .units = 3, .unitPrice = 100}, false);
        calculateInstalments(db, budget, {.IMPORT_DIVIDIR = 300, .count = 3, .first = today, .periodicity = 0}, today);
        acceptBudget(db, budget, today);
    }
    TFPrincipal& window = logIn();

    // A member fee, monthly from today, made and accepted in the budgets window.
    click(window, "ActionPressupostos1");
    auto& budgets = *FormulariObert<TFPressupostos>();
    budgets.MostraPacient(Ana);
    click(budgets, "sbNou");
    choose(budgets, "EProfessional", "SOLER, ELENA - ODONTOLOGÍA");
    click(budgets, "sbOK");
    click(budgets, "sbEditar");
    find<QTabWidget>(budgets, "PC").setCurrentWidget(&find<QWidget>(budgets, "TSDomiciliacio"));
    click(budgets, "gbSocis");
    choose(budgets, "cbPeriodicitat", "MENSUAL");
    enter(budgets, "eIniciSocis", today.toString("dd/MM/yyyy"));
    click(budgets, "sbOK");
    click(budgets, "nvInsertar");
    enter(budgets, "ETractament", "REV");
    click(budgets, "nvGravar");
    settle();
    expectQuestion("Quieres aceptar el presupuesto", Answer::Yes);
    click(budgets, "sbInicia");
    verifyDialogsSeen();
    const int fee = value("select preregistre from pressupostos where facturacion_periodica = '1'").toInt();
    EXPECT_EQ(count("pressupostos_quotes where preregistre = :fee", {{"fee", fee}}), 1) << "its first fee";
    budgets.close();

    // The forecast; Luis's row is completed in the debtor panel.
    click(window, "ActionFacturacio_Pre1");
    auto& debits = *FormulariObert<TFFacturacio_Pre>();
    auto& forecast = *find<TDadesGrid>(debits, "DadesGrid7").dataSet();
    EXPECT_EQ(forecast.recordCount(), 3);
    ASSERT_TRUE(forecast.locate("PACREGISTRE", Luis));
    EXPECT_EQ(forecast["DOM_ERROR"].toInt(), 1) << "Luis has no IBAN";
    doubleClickCell(debits, "DadesGrid7", forecast.row(), "PACNOMCOMPLERT");
    type(debits, "eIBAN", "ES10 0049 2352 0824 1420 5416");
    click(debits, "sbGrabaDeudor");
    EXPECT_THAT(columnTexts(debits, "DadesGrid7", "DOM_ERROR"), ElementsAre("0", "0", "0"));

    // Invoiced with its file, which the schema accepts; regenerated, the same receipts.
    const QTemporaryDir folder;
    choose(debits, "cbBancs",
           "CUENTA PRINCIPAL - " + value("select empnom from s_empreses where empregistre = 1").toString());
    expectQuestion("Quiere efectuar la facturación", Answer::Yes);
    answerFileDialog(folder.filePath("remesa.xml"));
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(debits, "BFact");
    verifyDialogsSeen();
    EXPECT_EQ(schemaErrors(folder.filePath("remesa.xml")), "");
    const QByteArray first = contents(folder.filePath("remesa.xml"));
    EXPECT_THAT(elements(first, "NbOfTxs"), ElementsAre("3", "3"));
    EXPECT_THAT(elements(first, "IBAN"), testing::Contains("ES9121000418450200051332")) << "Ana's own account";
    expectQuestion("Quieres generar de nuevo el fichero SEPA", Answer::Yes);
    answerFileDialog(folder.filePath("otra.xml"));
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(debits, "sbRegenera");
    verifyDialogsSeen();
    EXPECT_EQ(elements(contents(folder.filePath("otra.xml")), "EndToEndId"), elements(first, "EndToEndId"));
    EXPECT_EQ(count("pressupostos_quotes where preregistre = :fee and carregistre = 0", {{"fee", fee}}), 1)
        << "the member's next fee is due";
    EXPECT_EQ(value("select max(cast(data as date)) from pressupostos_quotes where preregistre = :fee", {{"fee", fee}})
                  .toDate(),
              today.addMonths(1));

    // Luis's bank returns his debit: its collection is deleted at the front desk and it is forecast again.
    click(window, "ActionFacturacio1");
    auto& desk = *FormulariObert<TFGestio_Economica>();
    desk.MuestraDatosPaciente(Luis);
    const int returned = value("select q.carregistre from pressupostos_quotes q join pressupostos p "
                               "on p.preregistre = q.preregistre where p.pacregistre = 2 and q.carregistre <> 0")
                             .toInt();
    ASSERT_TRUE(find<TDadesGrid>(desk, "DadesGrid4").dataSet()->locate("CARREGISTRE", returned));
    expectQuestion("eliminar el cobro", Answer::Yes);
    click(desk, "sbAnulaCobro");
    verifyDialogsSeen();
    desk.close();
    settle();
    click(debits, "tsPrevisio");
    click(debits, "BPrevisio");
    EXPECT_TRUE(find<TDadesGrid>(debits, "DadesGrid7").dataSet()->locate("PACREGISTRE", Luis));

    // Deleting the run returns the rest, and takes back the fee that it added.
    click(debits, "tsDiscos");
    expectQuestion("Quieres eliminar la facturación correspondiente al archivo", Answer::Yes);
    click(debits, "dxDiskBorra");
    EXPECT_EQ(count("carregs where estat = 3"), 0);
    EXPECT_EQ(count("pressupostos_quotes where preregistre = :fee", {{"fee", fee}}), 1);
    debits.close();
    settle();
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main->close();
}

TEST_F(BudgetsJourney, ACommercialClientIsMadeAtTheFrontDeskGetsABudgetAndIsFoundAgainInTheCommercialMode)
{
    // The small books give their patients keys of their own.
    value("select gen_id(c_pacients, 10) from rdb$database");
    TFPrincipal& window = logIn();
    click(window, "ActionFacturacio1");
    auto& desk = *FormulariObert<TFGestio_Economica>();
    desk.MuestraDatosPaciente(Ana);
    click(desk, "tsPpto");
    find<QCheckBox>(desk, "dxCheckbox1").setChecked(true);
    onDialog("FPptosComercPac", [](QDialog& dialog) {
        type(dialog, "ePacNom", "Eva");
        type(dialog, "ePacCognom1", "Prospecta");
        choose(dialog, "eProfessional", "SOLER, ELENA - ODONTOLOGÍA");
        click(dialog, "sbGrabar");
    });
    click(desk, "sbPptosCom");
    verifyDialogsSeen();
    const db::Row client =
        db.selectRow("select pacregistre, pachistorian from s_pacients where paccognom1 = 'PROSPECTA'");
    EXPECT_LT(client["pachistorian"].toInt(), 0) << "a client without a history";
    click(desk, "sbOK");
    click(desk, "nvInsertar");
    enter(desk, "ETractament", "BLA");
    click(desk, "nvGravar");
    settle();
    EXPECT_EQ(value("select import_total from pressupostos where pacregistre = :p", {{"p", client["pacregistre"]}})
                  .toDecimal(),
              290);

    // Another client, and back: the strip finds Eva again among the commercial clients alone.
    onDialog("FPptosComercPac", [](QDialog& dialog) {
        type(dialog, "ePacNom", "Joan");
        type(dialog, "ePacCognom1", "Interessat");
        choose(dialog, "eProfessional", "SOLER, ELENA - ODONTOLOGÍA");
        click(dialog, "sbGrabar");
    });
    click(desk, "sbPptosCom");
    click(desk, "sbCancel");
    click(desk, "sbPacPos");
    EXPECT_THAT(textOf(desk, "lPacient").toStdString(), HasSubstr("PROSPECTA, EVA"));
    EXPECT_THAT(columnTexts(desk, "GTractaments", "TEXTE"), ElementsAre("BLANQUEAMIENTO"));
    find<QCheckBox>(desk, "dxCheckbox1").setChecked(false);

    desk.close();
    settle();
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main->close();
}

TEST_F(BudgetsJourney, TheVisitWorkspacesMultipleSelectionPlacesTreatmentsOnTheTeethAndKeepsWhatItMayNotReplace)
{
    TFPrincipal& window = logIn();
    // Ana has a budget with a crown on 36, and an appointment today, whose visit gets a line with remarks and a
    // voucher's session besides the budget's crown.
    namespace budgets = economics::budgets;
    const int budget = budgets::saveBudget(db, budgets::Header::forPatient(db, Ana, 1, today, 1, 1), false);
    const int planned = budgets::saveLine(db,
                                          {.budget = budget,
                                           .treatment = 906,
                                           .teeth = {36, {}},
                                           .units = 1,
                                           .unitPrice = budgets::budgetPrice(db, budget, 906)},
                                          false);
    const int cita = books.appointment(Ana, 1, "12:00");
    auto& workspace = visitOf(window, cita);
    ASSERT_TRUE(workspace.openVisit());
    const int visit = value("select visregistre from visites where citregistre = :c", {{"c", cita}}).toInt();
    click(workspace, "tsPlaTerapeutic");
    auto& plan = *find<TDadesGrid>(workspace, "DBGridOrvo1").dataSet();
    ASSERT_TRUE(plan.locate("PTRREGISTRE", planned));
    doubleClickCell(workspace, "DBGridOrvo1", plan.row(), "TEXTE");
    run(QString("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, tracodi, "
                "texte, unitats, trvimport_unitari, observacions) values (%1, 1, 1, 905, 'LIM', 'LIMPIEZA', 1, 40, "
                "'ENCÍAS');"
                "insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, tracodi, "
                "texte, peca1, unitats, trvimport_unitari, bonregistre) values (%1, 1, 1, 906, 'COR', "
                "'CORONA de pieza 47', 47, 1, 0, 5);")
            .arg(visit));
    const QStringList kept = texts("select trvregistre, tracodi, peca1, unitats, import_total, "
                                   "coalesce(observacions, ''), coalesce(ptrregistre, 0), coalesce(bonregistre, 0) "
                                   "from visites_tractaments where visregistre = :v order by trvregistre",
                                   {{"v", visit}});
    ASSERT_EQ(kept.size(), 3);

    // A filling of two surfaces, a bridge by its two ends, two crowns of which one goes again, and a cleaning.
    onDialog("FSeleccionTratMultiple", [this](QDialog& dialog) {
        EXPECT_TRUE(columnTexts(dialog, "GTractaments", "TRACODI").isEmpty())
            << "the budget's line, the remarked one and the voucher's session are not offered";
        chooseFillingAndBridge(dialog);
        chooseTreatment(dialog, "CORONA");
        clickTooth(dialog, 21);
        clickTooth(dialog, 22);
        chooseTreatment(dialog, "LIMPIEZA");
        doubleClickCell(dialog, "DadesGrid1", find<TDadesGrid>(dialog, "DadesGrid1").dataSet()->row(), "TRANOM");
        auto& chosen = *find<TDadesGrid>(dialog, "GTractaments").dataSet();
        ASSERT_TRUE(chosen.locate("PECA1", 22));
        expectQuestion("borrar el registro", Answer::Yes);
        click(dialog, "nvEsborrar");
        EXPECT_EQ(columnTexts(dialog, "GTractaments", "TRACODI"), (QStringList{"OBT", "PUE", "COR", "LIM"}));
        click(dialog, "SBSortir");
    });
    expectMessage("observaciones, no se modificaran");
    click(workspace, "TSVisitaActual");
    click(workspace, "SpeedButton2");
    verifyDialogsSeen();
    EXPECT_THAT(columnTexts(workspace, "DadesGrid1", "TEXTE"),
                testing::UnorderedElementsAre("CORONA de pieza 36", "LIMPIEZA", "CORONA de pieza 47",
                                              "OBTURACIÓN de la pieza 16", "PUENTE de la pieza 13 a la pieza 11",
                                              "CORONA de la pieza 21", "LIMPIEZA"));
    EXPECT_THAT(columnTexts(workspace, "DadesGrid1", "IMPORT_TOTAL"),
                testing::UnorderedElementsAre("250,00", "40,00", "0,00", "55,00", "320,00", "250,00", "40,00"))
        << "each line at the tariff's price";
    EXPECT_EQ(texts("select tracodi, peca1, peca2, trvobt2 || trvobt4 || trvobt5 || trvobt6 || trvobt8 "
                    "from visites_tractaments where visregistre = :v and coalesce(ptrregistre, 0) = 0 "
                    "and coalesce(bonregistre, 0) = 0 and observacions is null order by tracodi, peca1",
                    {{"v", visit}}),
              (QStringList{"COR|21|0|00000", "LIM|0|0|00000", "OBT|16|0|01100", "PUE|13|11|00000"}));
    EXPECT_THAT(texts("select trvregistre, tracodi, peca1, unitats, import_total, coalesce(observacions, ''), "
                      "coalesce(ptrregistre, 0), coalesce(bonregistre, 0) from visites_tractaments "
                      "where visregistre = :v and (coalesce(ptrregistre, 0) <> 0 or coalesce(bonregistre, 0) <> 0 "
                      "or observacions is not null) order by trvregistre",
                      {{"v", visit}}),
                testing::ElementsAreArray(kept))
        << "the budget's line, the remarked one and the voucher's session are as they were";
    EXPECT_EQ(value("select total from visites where visregistre = :v", {{"v", visit}}).toDecimal(),
              Decimal(250 + 40 + 55 + 320 + 250 + 40));
    EXPECT_EQ(
        value("select num_visites from pressupostos_tractaments where ptrregistre = :l", {{"l", planned}}).toInt(), 1);
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    click(workspace, "TABOdontograma");
    EXPECT_THAT(find<chart::Odontogram>(workspace, "IOdontograma").pictures(),
                testing::IsSupersetOf({chart::LaidPicture{14, 16}, chart::LaidPicture{15, 16},
                                       chart::LaidPicture{5, 21}, chart::LaidPicture{23, 12}}));
    workspace.SBCancelVisitaClick();
    settle();
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main->close();
}
