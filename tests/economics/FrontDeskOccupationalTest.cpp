#include "QuietAppointments.h"
#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "patients/parts/Occupational.h"
#include "support/Clinic.h"
#include "support/Grids.h"

namespace {

/// The front desk of a clinic that treats work accidents.
class FrontDeskOccupational : public SampleClinic {
protected:
    FrontDeskOccupational() { setParameters("accidentes = 1"); }

    TFGestio_Economica& open()
    {
        auto& window = *ObrirFormulari<TFGestio_Economica>();
        showWindow(window);
        return window;
    }
};

}  // namespace

TEST_F(FrontDeskOccupational, TheVisitHeaderReachesThePatientsReportsOrSaysThereAreNone)
{
    const int cita = value(quietAppointments("first 1 a.citregistre")).toInt();
    const db::Row appointment =
        db.selectRow("select pacregistre, prfregistre from s_citacions where citregistre = :c", {{"c", cita}});
    db.execute("delete from episodis_partes where pacregistre = :p", {{"p", appointment["pacregistre"]}});
    TFGestio_Economica& window = open();
    ASSERT_TRUE(isShown(window, "dxAccidents"));
    auto& grid = find<TDadesGrid>(window, "DadesGrid3");
    ASSERT_TRUE(grid.dataSet()->locate("CITREGISTRE", cita));
    doubleClickCell(window, "DadesGrid3", grid.dataSet()->row(), "PACNOMCOMPLERT");
    screenshot(window, "economics-frontdesk-visit-accidents");
    expectMessage("no tiene partes AT/EP");
    click(window, "dxAcciEdit");

    patients::parts::PartReport report =
        patients::parts::newReport(appointment["prfregistre"].toInt(), QDate::currentDate());
    report.patient = appointment["pacregistre"].toInt();
    report.diagnosis = "ESGUINCE";
    patients::parts::saveReport(db, report, false);
    onDialog("FPartes", [&](QDialog& reports) {
        EXPECT_EQ(textOf(reports, "eEPIMALALTIA"), "ESGUINCE");
        click(reports, "sbSalir");
    });
    click(window, "dxAcciEdit");
    verifyDialogsSeen();
}

TEST_F(FrontDeskOccupational, TheDayListsReportBooksTheAppointmentThatTheListThenShows)
{
    const db::Row patient = db.selectRow("select first 1 pachistorian, pacregistre from s_pacients "
                                         "where pachistorian > 0 and inactiu = 0 order by pachistorian desc");
    const int professional = value("select first 1 prfregistre from s_professionals where prfregistre > 0 "
                                   "and modregistre = 1 and activo = 1 order by prfregistre")
                                 .toInt();
    TFGestio_Economica& window = open();
    onDialog("FPartes", [&](QDialog& reports) {
        EXPECT_TRUE(isShown(reports, "EProfessional"));
        enter(reports, "EPacient", patient["pachistorian"].toString());
        enter(reports, "EProfessional", QString::number(professional));
        click(reports, "sbAceptar");
        click(reports, "sbSalir");
    });
    click(window, "dxAccidents");
    const int cita = value("select max(citregistre) from s_citacions").toInt();
    EXPECT_EQ(value("select pacregistre from s_citacions where citregistre = :c", {{"c", cita}}),
              patient["pacregistre"]);
    EXPECT_EQ(find<TDadesGrid>(window, "DadesGrid3")
                  .dataSet()
                  ->at(find<TDadesGrid>(window, "DadesGrid3").dataSet()->row())["CITREGISTRE"]
                  .toInt(),
              cita);
}
