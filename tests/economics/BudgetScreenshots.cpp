#include "controls/grid/DadesGrid.h"
#include "economics/budgets/commercial/UPptosComercPac.h"
#include "economics/budgets/copy/UPptosCopiar.h"
#include "economics/budgets/directdebit/UFacturacio_Pre.h"
#include "economics/budgets/printing/UPrint_Pressupostos.h"
#include "economics/budgets/window/UPressupostos.h"
#include "platform/base/Clock.h"
#include "platform/forms/Tabs.h"
#include "support/Clinic.h"

using namespace economics::budgets;

namespace {

/// The budgets' windows on the sample clinic, on the accepted budget with instalments that has most lines.
class BudgetScreenshots : public SampleClinic {
protected:
    int budget = value("select first 1 p.preregistre from pressupostos p "
                       "where p.preestat = 1 and exists (select 1 from pressupostos_quotes q "
                       "where q.preregistre = p.preregistre) "
                       "order by (select count(*) from pressupostos_tractaments t where t.preregistre = p.preregistre) "
                       "desc, p.preregistre")
                     .toInt();
    int patient = value("select pacregistre from pressupostos where preregistre = :b", {{"b", budget}}).toInt();
};

}  // namespace

TEST_F(BudgetScreenshots, EveryWindow)
{
    TFPressupostos window;
    window.resize(1264, 640);
    showWindow(window);
    window.MostraPacient(patient);
    ASSERT_TRUE(find<TDadesGrid>(window, "DadesGrid1").dataSet()->locate("PREREGISTRE", budget));
    screenshot(window, "economics-budgets-lines");
    auto& pages = find<forms::Tabs>(window, "PC");
    pages.setCurrentWidget(&find(window, "TSQuotes"));
    screenshot(window, "economics-budgets-instalments");
    pages.setCurrentWidget(&find(window, "TSDomiciliacio"));
    screenshot(window, "economics-budgets-debit");

    TFFacturacio_Pre invoicing;
    invoicing.resize(1264, 640);
    showWindow(invoicing);
    screenshot(invoicing, "economics-budgets-direct-debits");

    TFPptosCopiar copy;
    copy.Tarifa = 0;
    onDialog("FPptosCopiar", [](QDialog& dialog) {
        screenshot(dialog, "economics-budgets-copy");
        dialog.reject();
    });
    copy.Mostrar(budget);

    TFPptosComercPac client(Clock::today());
    showWindow(client);
    screenshot(client, "economics-budgets-commercial-client");

    TFPrint_Pressupostos print(budget);
    showWindow(print);
    screenshot(print, "economics-budgets-print");
    verifyDialogsSeen();
}
