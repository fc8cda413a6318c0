#include "LedgerTest.h"
#include "economics/budgets/directdebit/DirectDebits.h"
#include "economics/budgets/directdebit/UFacturacio_Pre.h"
#include "economics/budgets/instalments/Instalments.h"
#include "economics/budgets/lines/BudgetLines.h"
#include "economics/budgets/records/Budgets.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"

#include <QApplication>

using namespace economics::budgets;

namespace {

/// "Facturación de cuotas" on a small clinic, with Ana's and Luis's budgets of three monthly debits of 100.
class DirectDebitWindow : public WithBooks<Clinic> {
protected:
    DirectDebitWindow()
    {
        run("update s_empreses set empnif = 'B12345674', empadreca = 'C/ MAYOR 1' where empregistre = 1;"
            "update bancs set iban = 'ES7621000418401234567891', sufijo = '001', descripcio = 'CUENTA PRINCIPAL' "
            "where banregistre > 0;"
            "insert into s_entitats (entregistre, entcodi, entnom, entbic) values (1, '2100', 'CAIXABANK', "
            "'CAIXESBBXXX');"
            "update s_pacients set dom_titular = 'ANA GARCÍA', dom_iban = 'ES9121000418450200051332' "
            "where pacregistre = 1;");
        for (const int patient : {Ana, Luis}) {
            const int budget = saveBudget(db, Header::forPatient(db, patient, 1, today, 1, 1), false);
            saveLine(db, {.budget = budget, .treatment = CheckUp, .units = 3, .unitPrice = 100}, false);
            calculateInstalments(db, budget, {.IMPORT_DIVIDIR = 300, .count = 3, .first = today, .periodicity = 0},
                                 today);
            acceptBudget(db, budget, today);
        }
        window.emplace();
        showWindow(*window);
    }

    std::optional<TFFacturacio_Pre> window;
};

}  // namespace

TEST_F(DirectDebitWindow, AMonthIsForecastCompletedInvoicedAndUndone)
{
    EXPECT_THAT(columnTexts(*window, "DadesGrid7", "PACNOMCOMPLERT"), ElementsAre("GARCÍA, ANA", "MORA, LUIS"));
    EXPECT_THAT(columnTexts(*window, "DadesGrid7", "DOM_ERROR"), ElementsAre("0", "1")) << "Luis has no IBAN";
    EXPECT_EQ(textOf(*window, "eTotalPrev"), "100,00 €");
    EXPECT_FALSE(isEnabled(*window, "BFact")) << "no bank chosen yet";

    auto& forecast = *find<TDadesGrid>(*window, "DadesGrid7").dataSet();
    ASSERT_TRUE(forecast.locate("PACREGISTRE", Luis));
    doubleClickCell(*window, "DadesGrid7", forecast.row(), "PACNOMCOMPLERT");
    EXPECT_TRUE(isShown(*window, "gbSepa"));
    EXPECT_EQ(textOf(*window, "eTitular"), "MORA, LUIS");
    type(*window, "eIBAN", "ES10 0049 2352 0824 1420 5417");
    expectMessage("Este código IBAN parece incorrecto");
    click(*window, "sbGrabaDeudor");
    type(*window, "eIBAN", "ES10 0049 2352 0824 1420 5416");
    click(*window, "sbGrabaDeudor");
    EXPECT_FALSE(isShown(*window, "gbSepa"));
    EXPECT_THAT(columnTexts(*window, "DadesGrid7", "DOM_ERROR"), ElementsAre("0", "0"));
    EXPECT_EQ(textOf(*window, "eTotalPrev"), "200,00 €");

    QString printed;
    onDialog("frxPreview", [&](QDialog& preview) {
        printed = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.text();
    });
    click(*window, "sbImprime");
    verifyDialogsSeen();
    EXPECT_TRUE(printed.contains("GARCÍA, ANA") && printed.contains("MORA, LUIS")) << printed.toStdString();

    choose(*window, "cbBancs",
           "CUENTA PRINCIPAL - " + value("select empnom from s_empreses where empregistre = 1").toString());
    expectQuestion("Quiere efectuar la facturación", Answer::Yes);
    click(*window, "BFact");
    EXPECT_EQ(count("carregs where estat = 3 and fraregistre > 0"), 2);
    EXPECT_THAT(columnTexts(*window, "DadesGrid6", "NUMREBUTS"), ElementsAre("2"));
    EXPECT_THAT(columnTexts(*window, "DadesGrid2", "REFERENCIA").front().size(), 9);
    EXPECT_EQ(audited("Facturación Pptos.", "FACTURA+DISCO"), 1);
    EXPECT_THAT(
        texts("select resultat from s_auditoria where seccio = 'FACTURAR PRESUPUESTOS' "
              "and operacio = 'RECIBO DOM.' order by registre"),
        ElementsAre("Paciente " + value("select pachistorian from s_pacients where pacregistre = 1").toString(),
                    "Paciente " + value("select pachistorian from s_pacients where pacregistre = 2").toString()))
        << "one for each receipt";

    expectQuestion("Quieres eliminar la facturación correspondiente al archivo", Answer::Yes);
    click(*window, "dxDiskBorra");
    EXPECT_EQ(count("carregs where estat = 3"), 0);
    EXPECT_TRUE(columnTexts(*window, "DadesGrid6", "NUMREBUTS").isEmpty());
}

TEST_F(DirectDebitWindow, TheBudgetsStatesShowEachBudgetsAccountAndPickOutThoseWithout)
{
    click(*window, "tsEstat");
    choose(*window, "rgFiltre", "TODOS los presupuestos");
    EXPECT_THAT(columnTexts(*window, "DadesGrid1", "PACNOMCOMPLERT"), ElementsAre("GARCÍA, ANA", "MORA, LUIS"));
    EXPECT_THAT(columnTexts(*window, "DadesGrid1", "DOM_IBAN"), ElementsAre("ES9121000418450200051332", ""));
    choose(*window, "rgFiltre", "Presupuestos SIN domiciliación");
    EXPECT_THAT(columnTexts(*window, "DadesGrid1", "PACNOMCOMPLERT"), ElementsAre("MORA, LUIS"));
}

TEST_F(DirectDebitWindow, ARangeEndingBeforeItStartsIsRefusedAndTheChargeDateFollowsItsEnd)
{
    enter(*window, "eFechaD", today.addMonths(2).toString("dd/MM/yyyy"));
    EXPECT_EQ(textOf(*window, "eCargo"), today.addMonths(2).toString("dd/MM/yyyy"));
    EXPECT_EQ(columnTexts(*window, "DadesGrid7", "DATA").size(), 6);
    const auto focusIn = [this](const QString& name) {
        return find<QWidget>(*window, name).isAncestorOf(QApplication::focusWidget());
    };
    expectMessage("La fecha inicial del margen de seleccion no puede ser superior a la final");
    enter(*window, "eFechaI", today.addMonths(3).toString("dd/MM/yyyy"));
    EXPECT_TRUE(focusIn("eFechaI"));

    enter(*window, "eFechaI", today.toString("dd/MM/yyyy"));
    EXPECT_EQ(columnTexts(*window, "DadesGrid7", "DATA").size(), 6);
    expectMessage("La fecha final del margen de seleccion no pueder ser inferior a la inicial");
    enter(*window, "eFechaD", today.addDays(-1).toString("dd/MM/yyyy"));
    EXPECT_TRUE(focusIn("eFechaD"));
    EXPECT_EQ(textOf(*window, "eCargo"), today.addMonths(2).toString("dd/MM/yyyy")) << "only ever raised";
    EXPECT_EQ(columnTexts(*window, "DadesGrid7", "DATA").size(), 6) << "the refused range lists nothing";

    type(*window, "eFechaD", today.toString("dd/MM/yyyy"));
    window.reset();  // with the focus in a date, whose leaving refreshes the lists
}
