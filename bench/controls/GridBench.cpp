#include "controls/grid/DadesGrid.h"
#include "platform/data/Query.h"
#include "platform/forms/Layout.h"
#include "support/Bench.h"

namespace {

const char* const everyPatient = "select pacregistre, pachistorian, pacnomcomplert, pactelefon1, pacnaixement "
                                 "from s_pacients where pachistorian > 0";

/// A window with a grid of every patient with a history number, without its footer.
struct PatientGrid {
    PatientGrid()
    {
        grid = new TDadesGrid("grid", &patients,
                              {GridColumn("PACHISTORIAN", "Historia", 9).sortable(),
                               GridColumn("PACNOMCOMPLERT", "Paciente", 40).stretch(),
                               {"PACTELEFON1", "Teléfono", 12},
                               {"PACNAIXEMENT", "Nacimiento"}},
                              {});
        forms::Column{forms::grow(grid)}.attachTo(&window);
        window.resize(900, 600);
        showWindow(window);
    }

    QWidget window;
    data::Query patients{DMArxius.FIBDades(), everyPatient};
    TDadesGrid* grid;
};

void OpenAGridOfEveryPatient(benchmark::State& state)
{
    const BenchClinic clinic;
    PatientGrid shown;
    measure(
        state, [&] { shown.patients.open(); }, [&] { shown.patients.close(); });
    EXPECT_GT(shown.grid->model()->rowCount(), 20);
}
CLINIC_BENCHMARK(OpenAGridOfEveryPatient);

/// Each click turns the order round, so both directions are timed.
void SortTheGridByHistoryNumber(benchmark::State& state)
{
    const BenchClinic clinic;
    PatientGrid shown;
    shown.patients.open();
    const int column = shown.grid->columnOf("PACHISTORIAN");
    measure(state, [&] { shown.grid->TitleClick(column); });
    EXPECT_TRUE(shown.patients.isOpen());
}
CLINIC_BENCHMARK(SortTheGridByHistoryNumber);

void ScrollTheGridAPage(benchmark::State& state)
{
    const BenchClinic clinic;
    PatientGrid shown;
    shown.patients.open();
    shown.grid->setFocus();
    measure(state, [] { press(Qt::Key_PageDown); });
    EXPECT_GT(shown.grid->currentIndex().row(), 100);
}
CLINIC_BENCHMARK(ScrollTheGridAPage);

}  // namespace
