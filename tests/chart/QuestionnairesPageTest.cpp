/*
 * Drives the visit workspace with the questionnaires page as its sole registered page, over the
 * sample clinic, and checks that a questionnaire filled there is stored against the open visit.
 * The constructor picks an appointment and registers the page. openVisit() then walks the screen
 * from the appointment list to an open visit. The list of page makers outlives the test, so the
 * destructor empties it again.
 */
#include "chart/workspace/QuestionnairesPage.h"
#include "chart/workspace/UGestio_Visites.h"
#include "controls/grid/DadesGrid.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QDateEdit>

namespace {

/// The visit workspace on the sample clinic with its questionnaires page, opened on a pending appointment of today's.
class QuestionnairesPage : public SampleClinic {
protected:
    QuestionnairesPage()
    {
        // Takes the earliest appointment that has no visit row yet and whose patient has no
        // treatment line with tancat '0'. A null value becomes 0 through toInt(), which the test's
        // first assertion rejects.
        cita = db.selectValue(R"(
            select first 1 c.citregistre from s_citacions c
            join s_pacients p on p.pacregistre = c.pacregistre
            where c.citdata = current_date and c.citestat = '0' and c.citacumulada = '0' and p.pac_historia_visible <> 0
              and not exists(select 1 from visites v where v.citregistre = c.citregistre)
              and not exists(select 1 from visites_tractaments l where l.pacregistre = c.pacregistre and l.tancat = '0')
            order by c.cithora)")
                   .toInt();
        chart::visitPageMakers() = {chart::questionnairesPage()};
    }
    ~QuestionnairesPage() override { chart::visitPageMakers().clear(); }

    TFGestio_Visites& openVisit()
    {
        auto& workspace = *ObrirFormulari<TFGestio_Visites>();
        workspace.SBCitesClick();
        // The appointment list is set by professional and date, so both are read back from the
        // appointment that the constructor found.
        const db::Row row = db.selectRow("select c.citdata, f.prfnomcomplert from s_citacions c join s_professionals f "
                                         "on f.prfregistre = c.prfregistre where c.citregistre = :cita",
                                         {{"cita", cita}});
        choose(workspace, "CB", row["prfnomcomplert"].toString());
        find<QDateEdit>(workspace, "DTPFecha").setDate(row["citdata"].toDate());
        settle();
        const int line = find<TDadesGrid>(workspace, "DadesGrid3").dataSet()->find({{"CITREGISTRE", cita}});
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_GE(line, 0);
        doubleClickCell(workspace, "DadesGrid3", line, "PACNOMCOMPLERT");
        return workspace;
    }

    int cita = 0;
};

}  // namespace

TEST_F(QuestionnairesPage, TheVisitFillsAQuestionnaireForItsPatientAndCannotBeLeftMeanwhile)
{
    ASSERT_NE(cita, 0);
    auto& workspace = openVisit();
    ASSERT_TRUE(workspace.openVisit());
    const chart::OpenVisit visit = *workspace.openVisit();
    ASSERT_TRUE(isShown(workspace, "tsPlantillas"));
    click(workspace, "tsPlantillas");
    auto& frame = *workspace.findChild<TfrZezozudadaruz*>();
    frame.CuestionarioDirecto(1);
    EXPECT_TRUE(frame.isEditing());
    // The same close() succeeds once the questionnaire is saved, so it is the edit in progress
    // that holds the workspace open.
    EXPECT_FALSE(workspace.close());

    click(frame, "sbGrabaCue");
    // The highest id_encuesta of questionnaire 1 is taken as the row just saved.
    EXPECT_EQ(texts("select pacregistre, visregistre, prfregistre, usrregistre, cast(fecha as date) "
                    "from cs_encuestas where id_cuestionari = 1 and id_encuesta = "
                    "(select max(id_encuesta) from cs_encuestas where id_cuestionari = 1)"),
              QStringList{QString("%1|%2|%3|%4|%5")
                              .arg(visit.patient)
                              .arg(visit.visit)
                              .arg(visit.professional)
                              .arg(FValors.Usuari)
                              .arg(visit.date.toString("dd/MM/yyyy"))});
    EXPECT_TRUE(workspace.close());
}
