#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "platform/forms/Tabs.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "support/Clinic.h"

using DeskQuestionnaires = SampleClinic;

TEST_F(DeskQuestionnaires, TheSelectedAppointmentsVisitTakesTheQuestionnaireAndTheDeskStaysMeanwhile)
{
    auto& window = *ObrirFormulari<TFGestio_Economica>();
    showWindow(window);
    const data::DataSet& day = *find<TDadesGrid>(window, "DadesGrid3").dataSet();
    ASSERT_FALSE(day.isEmpty());
    const int cita = day["CITREGISTRE"].toInt();
    const int patient = day["PACREGISTRE"].toInt();
    click(window, "tsZezozudadaruz");
    ASSERT_TRUE(isShown(window, "frZezozudadaruz1"));
    EXPECT_TRUE(isEnabled(window, "sbNuevaEnc"));
    auto& frame = find<TfrZezozudadaruz>(window, "frZezozudadaruz1");
    frame.CuestionarioDirecto(1);
    EXPECT_FALSE(find<forms::Tabs>(window, "PC").requestPage(&find(window, "tsCobros")));
    EXPECT_FALSE(window.close());

    click(window, "sbGrabaCue");
    EXPECT_EQ(texts("select e.pacregistre, e.visregistre - v.visregistre from cs_encuestas e "
                    "join visites v on v.citregistre = :cita where e.id_cuestionari = 1 and e.id_encuesta = "
                    "(select max(id_encuesta) from cs_encuestas where id_cuestionari = 1)",
                    {{"cita", cita}}),
              QStringList{QString("%1|0").arg(patient)});
    EXPECT_TRUE(find<forms::Tabs>(window, "PC").requestPage(&find(window, "tsCobros")));
}
