#include "chart/odontogram/Odontogram.h"
#include "chart/workspace/ChartPages.h"
#include "chart/workspace/QuestionnairesPage.h"
#include "chart/workspace/UGestio_Visites.h"
#include "chart/workspace/VisitPages.h"
#include "chart/workspace/treatments/UfrTractamentsVisita.h"
#include "core/windows/ModuleWindows.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "support/Bench.h"

#include <QTabWidget>

namespace {

/// The workspace with the chart's own pages, or those given, as the program opens it, on today's first pending
/// dental appointment, given to the patient who has had hundreds of visits.
struct HundredsOfVisits {
    explicit HundredsOfVisits(std::vector<chart::VisitPageMaker> pages = chart::chartPages())
    {
        cita = clinic.db
                   .selectValue("select first 1 citregistre from s_citacions where citdata = current_date "
                                "and citestat = '0' and citacumulada = '0' and modregistre = 1 order by cithora")
                   .toInt();
        clinic.db.execute("update s_citacions set pacregistre = 100 where citregistre = :c", {{"c", cita}});
        chart::visitPageMakers() = std::move(pages);
        workspace = ObrirFormulari<TFGestio_Visites>();
        workspace->SBCitesClick();
    }
    ~HundredsOfVisits()
    {
        if (workspace->openVisit())
            workspace->SBCancelVisitaClick();
        workspace->close();
        settle();
        chart::visitPageMakers().clear();
    }

    BenchClinic clinic;
    int cita = 0;
    TFGestio_Visites* workspace = nullptr;
};

}  // namespace

/// Opens, from the day list, today's appointment of the patient who has had hundreds of visits.
void OpenTheVisitOfAPatientWithHundredsOfVisits(benchmark::State& state)
{
    HundredsOfVisits sample;
    TFGestio_Visites& workspace = *sample.workspace;
    measure(
        state, [&] { workspace.SBGenera_VisitaClick(sample.cita); },
        [&] {
            if (workspace.openVisit())
                workspace.SBCancelVisitaClick();
        });
    EXPECT_TRUE(workspace.openVisit());
    EXPECT_GE(sample.clinic.count("visites where pacregistre = 100"), 100);
}
CLINIC_BENCHMARK(OpenTheVisitOfAPatientWithHundredsOfVisits);

/// What the odontogram does once a treatment of that patient's visit has been saved: it reads the teeth again and
/// draws them.
void RepaintTheOdontogramAfterATreatment(benchmark::State& state)
{
    HundredsOfVisits sample;
    TFGestio_Visites& workspace = *sample.workspace;
    workspace.SBGenera_VisitaClick(sample.cita);
    auto& pages = *workspace.findChild<QTabWidget*>("PageControl1");
    pages.setCurrentWidget(workspace.findChild<chart::VisitPage*>("TABOdontograma"));
    auto& treatments = *workspace.findChild<TfrTractamentsVisita*>();
    const auto& odontogram = *workspace.findChild<chart::Odontogram*>("IOdontograma");
    settle();
    measure(state, [&] { emit treatments.linesChanged(); });
    EXPECT_TRUE(odontogram.isVisible());
    EXPECT_FALSE(odontogram.pictures().empty());
}
CLINIC_BENCHMARK(RepaintTheOdontogramAfterATreatment);

/// In that patient's visit, choosing one questionnaire after another of the sixty filled in, on the questionnaires'
/// page: each is read and shown as its live items.
void OpenAQuestionnaireInTheVisit(benchmark::State& state)
{
    HundredsOfVisits sample({chart::questionnairesPage()});
    TFGestio_Visites& workspace = *sample.workspace;
    workspace.SBGenera_VisitaClick(sample.cita);
    click(workspace, "tsPlantillas");
    auto& frame = *workspace.findChild<TfrZezozudadaruz*>();
    const std::vector<db::Row> filled = sample.clinic.db.select(
        "select id_cuestionari, id_encuesta from cs_encuestas where pacregistre = 100 order by fecha desc");
    ASSERT_GE(filled.size(), 10u);
    size_t next = 0;
    measure(state, [&] {
        const db::Row& questionnaire = filled[next++ * 7 % filled.size()];
        if (!frame.tree().locate({{"ID_CUESTIONARI", questionnaire[0]}, {"ID_ENCUESTA", questionnaire[1]}}))
            throw std::runtime_error("the questionnaire is not in the tree");
    });
    EXPECT_TRUE(frame.page().isVisible());
    EXPECT_FALSE(frame.page().items().isEmpty());
    state.counters["questionnaires"] = double(filled.size());
}
CLINIC_BENCHMARK(OpenAQuestionnaireInTheVisit);
