#include "chart/history/UFPCHist.h"
#include "chart/selection/Selection.h"
#include "chart/selection/UFSeleccionTratMultiple.h"
#include "chart/workspace/ChartPages.h"
#include "chart/workspace/UGestio_Visites.h"
#include "chart/workspace/VisitPages.h"
#include "core/windows/ModuleWindows.h"
#include "support/Bench.h"

#include <QTreeWidget>

namespace {

/// The workspace on the history of the patient who has had hundreds of visits.
struct RegularsHistory {
    RegularsHistory()
    {
        chart::visitPageMakers() = chart::chartPages();
        workspace = ObrirFormulari<TFGestio_Visites>();
        workspace->SBCitesClick();
        workspace->SBHistClick();
        history = &find<chart::TFPCHist>(*workspace, "FPCHist");
        const QString number = clinic.value("select pachistorian from s_pacients where pacregistre = 100").toString();
        history->findPatient(number);
    }
    ~RegularsHistory()
    {
        workspace->close();
        settle();
        chart::visitPageMakers().clear();
    }

    BenchClinic clinic;
    TFGestio_Visites* workspace = nullptr;
    chart::TFPCHist* history = nullptr;
};

/// A visit of the regular's today with 30 lines on teeth, none with remarks.
int visitOfThirtyLines(BenchClinic& clinic)
{
    clinic.run(R"(insert into visites (visregistre, pacregistre, prfregistre, visdata)
        values (900000, 100, (select first 1 prfregistre from s_professionals where prfregistre > 0), current_date);)");
    const int crown = clinic.value("select traregistre from tractaments where tracodi = 'CZR'").toInt();
    for (int line = 0; line < 30; ++line)
        clinic.db.execute("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, peca1) "
                          "select visregistre, pacregistre, prfregistre, :crown, :tooth from visites "
                          "where visregistre = 900000",
                          {{"crown", crown}, {"tooth", 11 + line % 8 + 10 * (line / 8)}});
    return 900000;
}

}  // namespace

/// "Mostrar datos" on the patient with hundreds of visits: the tree, the charts' records and the visits.
void LoadTheHistoryOfAPatientWithHundredsOfVisits(benchmark::State& state)
{
    RegularsHistory sample;
    measure(state, [&] { sample.history->BMostrarClick(); });
    EXPECT_GE(find<QTreeWidget>(*sample.workspace, "dxDBTreeView2").topLevelItemCount(), 2);
}
CLINIC_BENCHMARK(LoadTheHistoryOfAPatientWithHundredsOfVisits);

/// Choosing one dental visit after another in that history: its remarks and its odontogram of the day.
void ChooseAVisitInTheHistory(benchmark::State& state)
{
    RegularsHistory sample;
    sample.history->BMostrarClick();
    auto& tree = find<QTreeWidget>(*sample.workspace, "dxDBTreeView2");
    std::vector<QTreeWidgetItem*> visits;
    for (QTreeWidgetItemIterator node(&tree); *node; ++node)
        if ((*node)->data(0, Qt::UserRole).toInt() == 1)
            visits.push_back(*node);
    size_t next = 0;
    measure(state, [&] { tree.setCurrentItem(visits[next++ * 37 % visits.size()]); });
}
CLINIC_BENCHMARK(ChooseAVisitInTheHistory);

/// The selection opens on a visit of 30 lines, and is closed again at once.
void OpenTheSelectionOnAVisitOfThirtyLines(benchmark::State& state)
{
    BenchClinic clinic;
    const int visit = visitOfThirtyLines(clinic);
    measure(state, [&] {
        onDialog("FSeleccionTratMultiple", [](QDialog& dialog) { dialog.reject(); });
        chart::TFSeleccionTratMultiple().Mostrar(100, 1, chart::SelectionOwner::Visit, visit);
    });
}
CLINIC_BENCHMARK(OpenTheSelectionOnAVisitOfThirtyLines);

/// Accepting a list of 30 lines for that visit: its 30 lines are replaced.
void AcceptThirtyChosenLines(benchmark::State& state)
{
    BenchClinic clinic;
    const int visit = visitOfThirtyLines(clinic);
    const std::vector<chart::ChosenLine> lines =
        chart::replaceableLines(clinic.db, chart::SelectionOwner::Visit, visit);
    measure(state, [&] { chart::writeChosenLines(clinic.db, chart::SelectionOwner::Visit, visit, lines); });
    EXPECT_EQ(clinic.count("visites_tractaments where visregistre = 900000"), 30);
}
CLINIC_BENCHMARK(AcceptThirtyChosenLines);
