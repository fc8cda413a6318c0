#include "economics/budgets/frame/UfrPptos.h"
#include "economics/budgets/printing/BudgetPrinting.h"
#include "economics/budgets/window/UPressupostos.h"
#include "platform/base/Clock.h"
#include "support/Bench.h"
#include "support/Listings.h"

namespace {

using namespace economics::budgets;

/// The patient with most budgets: in the large sample, forty of twenty lines.
int busiestPatient(BenchClinic& clinic)
{
    return clinic
        .value("select first 1 pacregistre from pressupostos where preregistre > 0 group by pacregistre "
               "order by count(*) desc, pacregistre")
        .toInt();
}

/// From choosing the patient to the budgets window showing the patient's budgets and the first one's lines.
void OpenAPatientsBudgets(benchmark::State& state)
{
    BenchClinic clinic;
    const int patient = busiestPatient(clinic);
    TFPressupostos window;
    window.resize(1280, 660);
    showWindow(window);
    measure(
        state, [&] { window.MostraPacient(patient); }, [&] { window.MostraPacient(0); });
}
CLINIC_BENCHMARK(OpenAPatientsBudgets);

/// From one budget to the next in the list of the patient with most budgets.
void ChangeBudget(benchmark::State& state)
{
    BenchClinic clinic;
    TFPressupostos window;
    window.resize(1280, 660);
    showWindow(window);
    window.MostraPacient(busiestPatient(clinic));
    data::MemTable& budgets = window.frame().budgets();
    measure(state, [&] { budgets.row() + 1 < budgets.fetchedCount() ? budgets.next() : budgets.first(); });
}
CLINIC_BENCHMARK(ChangeBudget);

/// The month's forecast of direct debits, as the invoicing window reads it.
void ForecastAMonth(benchmark::State& state)
{
    BenchClinic clinic;
    const QDate today = Clock::today();
    const db::Params month{{"first_day", QDate(today.year(), today.month(), 1)},
                           {"last_day", QDate(today.year(), today.month(), today.daysInMonth())}};
    measure(state,
            [&] { DMArxius.FIBDades().select("select * from direct_debit_forecast(:first_day, :last_day)", month); });
}
CLINIC_BENCHMARK(ForecastAMonth);

/// The treatments-and-odontogram layout of a budget with many lines, drawn and made into a PDF.
void PrintTheOdontogram(benchmark::State& state)
{
    BenchClinic clinic;
    const int budget = clinic
                           .value("select first 1 preregistre from pressupostos where modregistre = 1 "
                                  "order by (select count(*) from pressupostos_tractaments l "
                                  "where l.preregistre = pressupostos.preregistre) desc")
                           .toInt();
    db::Connection& db = DMArxius.FIBDades();
    measure(state, [&] {
        const PrintedPicture picture(db, budget, budgetOdontogram(db, budget));
        printListing(1049, budgetMaster(db, Layout::TreatmentsWithOdontogram, budget, picture.key())).pdf();
    });
}
CLINIC_BENCHMARK(PrintTheOdontogram);

}  // namespace
