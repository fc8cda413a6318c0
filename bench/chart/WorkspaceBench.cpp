#include "chart/workspace/UGestio_Visites.h"
#include "core/windows/ModuleWindows.h"
#include "support/Bench.h"

/// Opens, from the day list, today's appointment of the patient who has had hundreds of visits.
void OpenTheVisitOfAPatientWithHundredsOfVisits(benchmark::State& state)
{
    BenchClinic clinic;
    const int cita = clinic.db
                         .selectValue("select first 1 citregistre from s_citacions where citdata = current_date "
                                      "and citestat = '0' and citacumulada = '0' order by cithora")
                         .toInt();
    clinic.db.execute("update s_citacions set pacregistre = 100 where citregistre = :c", {{"c", cita}});
    auto& workspace = *ObrirFormulari<TFGestio_Visites>();
    workspace.SBCitesClick();
    measure(
        state, [&] { workspace.SBGenera_VisitaClick(cita); },
        [&] {
            if (workspace.openVisit())
                workspace.SBCancelVisitaClick();
        });
    EXPECT_TRUE(workspace.openVisit());
    EXPECT_GE(clinic.count("visites where pacregistre = 100"), 100);
    workspace.SBCancelVisitaClick();
    workspace.close();
    settle();
}
CLINIC_BENCHMARK(OpenTheVisitOfAPatientWithHundredsOfVisits);
