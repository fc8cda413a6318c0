#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "support/LookupSearch.h"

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

void searchPatients(benchmark::State& state, const QString& field, const QString& text)
{
    const BenchClinic clinic;
    measureLookupSearch(state, "PACIENTS_AMB_HISTORIA", field, text);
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
