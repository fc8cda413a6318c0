#include "controls/grid/DadesGrid.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "economics/history/UHistoric_Factures.h"
#include "economics/insurers/InsurerOperations.h"
#include "economics/insurers/UResumen_Mutuas.h"
#include "platform/base/Clock.h"
#include "support/Bench.h"
#include "support/Grids.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

/// The insurers' window on the sample clinic, with the insurer that has most lines this month.
class InsurersClinic : public BenchClinic {
public:
    InsurersClinic()
    {
        const QDate today = Clock::today();
        first = QDate(today.year(), today.month(), 1);
        last = first.addMonths(1).addDays(-1);
        insurer = value("select first 1 trfregistre from visites_tractaments where data between :a and :b "
                        "and carregistre_mutua <> 0 group by trfregistre order by count(*) desc",
                        {{"a", first}, {"b", last}})
                      .toInt();
        window = ObrirFormulari<TFResumen_Mutuas>();
        window->resize(1280, 660);
        showWindow(*window);
    }

    ~InsurersClinic() override
    {
        window->close();
        settle();
    }

    QTabWidget& pages() { return find<QTabWidget>(*window, "PC"); }

    TFResumen_Mutuas* window;
    int insurer = 0;
    QDate first;
    QDate last;
};

/// The busiest insurer's forecast for this month, from choosing it to the lines and their total shown.
void ForecastOfTheBusiestInsurer(benchmark::State& state)
{
    InsurersClinic clinic;
    measure(
        state, [&] { enter(*clinic.window, "EditFind1", QString::number(clinic.insurer)); },
        [&] { enter(*clinic.window, "EditFind1", ""); });
    state.SetLabel(
        QString("%1 lines").arg(find<TDadesGrid>(*clinic.window, "DadesGrid1").dataSet()->recordCount()).toStdString());
}
CLINIC_BENCHMARK(ForecastOfTheBusiestInsurer);

/// One tick in that forecast, written to its line and added to the total.
void TickALine(benchmark::State& state)
{
    InsurersClinic clinic;
    enter(*clinic.window, "EditFind1", QString::number(clinic.insurer));
    measure(state, [&] { clickCell(*clinic.window, "DadesGrid1", 0, "SELECCIONAR"); });
}
CLINIC_BENCHMARK(TickALine);

/// The statement of a tick alone, on the first line of that forecast.
void TickALineInTheDatabase(benchmark::State& state)
{
    InsurersClinic clinic;
    enter(*clinic.window, "EditFind1", QString::number(clinic.insurer));
    const int line = find<TDadesGrid>(*clinic.window, "DadesGrid1").dataSet()->at(0)["TRVREGISTRE"].toInt();
    bool ticked = false;
    measure(state, [&] { economics::insurers::tick(DMArxius.FIBDades(), line, ticked = !ticked); });
}
CLINIC_BENCHMARK(TickALineInTheDatabase);

/// The invoicing run of every line of that forecast. Between rounds the invoice is deleted, which gives them back.
void InvoiceTheMonth(benchmark::State& state)
{
    InsurersClinic clinic;
    db::Connection& db = DMArxius.FIBDades();
    const economics::insurers::Run run{.insurer = clinic.insurer,
                                       .company =
                                           clinic.value("select empregistre from s_empreses where sistema = 1").toInt(),
                                       .from = clinic.first,
                                       .to = clinic.last,
                                       .date = clinic.last};
    int made = 0;
    int lines = 0;
    measure(
        state, [&] { made = economics::insurers::invoice(db, run)->first; },
        [&] {
            if (made != 0)
                economics::insurers::deleteDocument(db, made);
            lines = db.execute("update visites_tractaments set seleccionar = 1 where factura_mutua = 0 "
                               "and trfregistre = :i and data between :a and :b and carregistre_mutua <> 0",
                               {{"i", clinic.insurer}, {"a", clinic.first}, {"b", clinic.last}});
        });
    economics::insurers::deleteDocument(db, made);
    state.SetLabel(QString("%1 lines").arg(lines).toStdString());
}
CLINIC_BENCHMARK(InvoiceTheMonth);

/// Last month's issued documents, from choosing the month to the list and its totals.
void IssuedDocumentsOfAMonth(benchmark::State& state)
{
    InsurersClinic clinic;
    clinic.pages().setCurrentIndex(2);
    const QString month = clinic.first.addMonths(-1).toString("yyyy/MM");
    measure(
        state, [&] { choose(*clinic.window, "JvDBSearchComboBox5", month); },
        [&] { find<QComboBox>(*clinic.window, "JvDBSearchComboBox5").setCurrentIndex(0); });
}
CLINIC_BENCHMARK(IssuedDocumentsOfAMonth);

/// The collections page on what is pending, with the first invoice's collections and lines.
void PendingCollections(benchmark::State& state)
{
    InsurersClinic clinic;
    measure(
        state, [&] { clinic.pages().setCurrentIndex(3); }, [&] { clinic.pages().setCurrentIndex(0); });
    state.SetLabel(
        QString("%1 rows").arg(find<TDadesGrid>(*clinic.window, "DadesGrid5").dataSet()->recordCount()).toStdString());
}
CLINIC_BENCHMARK(PendingCollections);

/// This year's documents in the history, from "Mostrar datos" to the first rows and the totals.
void AYearOfHistory(benchmark::State& state)
{
    BenchClinic clinic;
    auto* window = ObrirFormulari<TFHistoric_Factures>();
    window->resize(1280, 660);
    showWindow(*window);
    measure(
        state, [&] { click(*window, "AdvGB1"); }, [&] { click(*window, "AdvOCG1_0"), click(*window, "AdvOCG1_0"); });
    state.SetLabel(
        QString("%1 rows").arg(find<TDadesGrid>(*window, "DadesGrid4").dataSet()->recordCount()).toStdString());
    window->close();
    settle();
}
CLINIC_BENCHMARK(AYearOfHistory);

}  // namespace
