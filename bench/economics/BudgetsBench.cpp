#include "economics/budgets/directdebit/DirectDebits.h"
#include "economics/budgets/directdebit/UFacturacio_Pre.h"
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
void measureOpeningTheBudgetsOf(benchmark::State& state, int patient)
{
    TFPressupostos window;
    window.resize(1280, 660);
    showWindow(window);
    measure(
        state, [&] { window.MostraPacient(patient); }, [&] { window.MostraPacient(0); });
}

/// The regular patient's, the same on both samples: one budget of two lines.
void OpenAPatientsBudgets(benchmark::State& state)
{
    BenchClinic clinic;
    measureOpeningTheBudgetsOf(state, 100);
}
CLINIC_BENCHMARK(OpenAPatientsBudgets);

/// Those of the patient with most: one on the small sample, forty of twenty lines on the large one.
void OpenTheBudgetsOfThePatientWithMost(benchmark::State& state)
{
    BenchClinic clinic;
    measureOpeningTheBudgetsOf(state, busiestPatient(clinic));
}
CLINIC_BENCHMARK(OpenTheBudgetsOfThePatientWithMost);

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

/// A run that invoices the first `state.range(0)` direct debits due from today, or all there are; each round is
/// rolled back.
void InvoiceARun(benchmark::State& state)
{
    BenchClinic clinic;
    db::Connection& db = DMArxius.FIBDades();
    db.execute("update s_empreses set empnif = 'B08123457' where coalesce(empnif, '') = ''");
    // Enough debits due tomorrow, over the accepted budgets in turn.
    db.execute(QString(R"(execute block as
        declare n integer = 0;
        declare budget integer;
        begin
            while (n < %1) do
                for select preregistre from pressupostos where preestat = 1 and facturacion_periodica = '0'
                    into :budget
                do begin
                    if (n < %1) then
                        insert into pressupostos_quotes (preregistre, tipus, data, total)
                        values (:budget, 'D', current_date + 1, 10);
                    n = n + 1;
                end
        end)")
                   .arg(state.range(0)));
    const QDate from = QDate::currentDate().addDays(1);
    const QDate to = db.selectValue("select max(data) from (select first " + QString::number(state.range(0)) +
                                        " data from direct_debit_forecast(:first_day, :last_day) where dom_error = 0 "
                                        "order by data)",
                                    {{"first_day", from}, {"last_day", from}})
                         .toDate();
    const int bank = db.selectValue("select min(banregistre) from bancs where banregistre > 0").toInt();
    int invoiced = 0;
    measure(state, [&] {
        db::Transaction round(db);
        const int file = invoiceInstalments(db, {bank, from, to, Clock::today(), Clock::today()});
        invoiced =
            db.selectValue("select numrebuts from arxius_domiciliacions where arxregistre = :file", {{"file", file}})
                .toInt();
    });
    state.counters["instalments"] = invoiced;
}
BENCHMARK(InvoiceARun)->Arg(250)->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The invoicing window computing and showing the month's forecast again.
void ShowTheForecast(benchmark::State& state)
{
    BenchClinic clinic;
    TFFacturacio_Pre window;
    window.resize(1280, 660);
    showWindow(window);
    measure(state, [&] { window.forecast(true); });
}
CLINIC_BENCHMARK(ShowTheForecast);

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
