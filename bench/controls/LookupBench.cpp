#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "support/Bench.h"

namespace {

void OpenThePatientLookup(benchmark::State& state)
{
    const BenchClinic clinic;
    measure(state, [] {
        onDialog("FConsultes", [](QDialog&) { settle(); });
        ObrirConsulta("PACIENTS_AMB_HISTORIA");
    });
}
CLINIC_BENCHMARK(OpenThePatientLookup);

/// Down ends the typing pause at once.
void searchPatients(benchmark::State& state, const QString& field, const QString& text)
{
    const BenchClinic clinic;
    TFConsultes dialog("PACIENTS_AMB_HISTORIA");
    showWindow(dialog);
    auto& grid = find<TDadesGrid>(dialog, "DBG");
    grid.TitleClick(grid.columnOf(field));
    measure(
        state, [] { press(Qt::Key_Down); }, [&] { type(dialog, "MaskEdit1", text); });
    EXPECT_FALSE(grid.dataSet()->isEmpty());
}

void SearchPatientsByName(benchmark::State& state)
{
    searchPatients(state, "PACNOMCOMPLERT", "MART");
}
CLINIC_BENCHMARK(SearchPatientsByName);

void SearchPatientsByHistory(benchmark::State& state)
{
    searchPatients(state, "PACHISTORIAN", "87");
}
CLINIC_BENCHMARK(SearchPatientsByHistory);

}  // namespace
