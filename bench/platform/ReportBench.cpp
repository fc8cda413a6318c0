#include "platform/report/engine/Prepare.h"
#include "platform/report/exports/Export.h"
#include "platform/report/model/TemplateFile.h"

#include <benchmark/benchmark.h>

namespace {

/// A listing of patients' visits by professional, with totals, to PDF; the progress is asked as a window would.
void PrintAListing(benchmark::State& state)
{
    report::Table visits{{"DOCTOR", "PACIENT", "DATA", "IMPORT"}};
    for (int i = 0; i < state.range(0); ++i)
        visits.rows.push_back({QString("Profesional %1").arg(i / 500), QString("PACIENTE NÚMERO %1, NOMBRE").arg(i),
                               QDate(2024, 1, 1).addDays(i % 365), i % 97 + 0.5});
    const report::Data data{.sets = {report::fixedDataSet("visits", visits)}};
    const report::Template layout = report::readTemplate(R"(<report><pagefooter><text>[Page]/[TotalPages]</text>
        </pagefooter><table total="Total"><group by="DOCTOR" total="Total [DOCTOR]"/>
        <col title="Paciente" field="PACIENT"/><col title="Fecha" field="DATA" w="25"/>
        <col title="Importe" field="IMPORT" format="money" w="25" sum="1"/></table></report>)");
    int asked = 0;
    for (auto _ : state) {
        const report::Document document = report::prepare(layout, data, [&](int) { return ++asked > 0; });
        benchmark::DoNotOptimize(report::exported(document, report::Format::Pdf));
    }
    state.counters["progress"] = benchmark::Counter(asked, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PrintAListing)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
