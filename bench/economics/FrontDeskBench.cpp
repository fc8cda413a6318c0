#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "economics/collections/UCobrosPagos.h"
#include "economics/frontdesk/MoneyDialogs.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "support/Bench.h"
#include "support/Grids.h"

#include <QCheckBox>

namespace {

/// The front desk of the sample clinic, with the collection dialog that the program gives it.
class FrontDeskClinic : public BenchClinic {
public:
    FrontDeskClinic()
    {
        frontdesk::moneyDialogs().collect = [](int patient, int charge, Decimal total) {
            TFCobrosPagos dialog;
            dialog.Carrec = charge;
            dialog.TotalCarrec = total;
            return dialog.Mostrar(patient, TFCobrosPagos::Cobro);
        };
        desk = ObrirFormulari<TFGestio_Economica>();
        desk->resize(1280, 660);
        showWindow(*desk);
    }

    ~FrontDeskClinic() override
    {
        desk->close();
        settle();
        frontdesk::moneyDialogs() = {};
    }

    /// Selects today's appointment in the day list and opens its visit.
    void openAppointment(int cita)
    {
        click(*desk, "tsAgenda");
        auto& grid = find<TDadesGrid>(*desk, "DadesGrid3");
        if (!grid.dataSet()->locate("CITREGISTRE", cita))
            throw std::runtime_error("the appointment is not in the day list");
        doubleClickCell(*desk, "DadesGrid3", grid.dataSet()->row(), "PACNOMCOMPLERT");
    }

    TFGestio_Economica* desk;
};

/// From "Procesar visita" to the front desk showing the visit charged and its charge previewed, for a visit of one line
/// without an invoice.
/// Between rounds the visit is undone.
void ProcessAVisit(benchmark::State& state)
{
    FrontDeskClinic clinic;
    const int cita =
        clinic
            .value("select first 1 a.citregistre from s_citacions a join s_pacients p on p.pacregistre = a.pacregistre "
                   "where a.citdata = current_date and a.citestat = '0' and a.citacumulada = '0' "
                   "and a.modregistre = 1 and p.pac_historia_visible <> 0 and a.trfregistre = 0 "
                   "and a.traregistre > 0 and coalesce(p.pacsaldo, 0) <= 0 "
                   "and not exists (select 1 from visites_tractaments l where l.pacregistre = a.pacregistre "
                   "and l.tancat = '0') "
                   "and not exists (select 1 from tractaments_bonus b where b.pacregistre = a.pacregistre) "
                   "and not exists (select 1 from visites v where v.citregistre = a.citregistre) "
                   "order by a.cithora")
            .toInt();
    const QString code = clinic
                             .value("select first 1 tracodi from tractaments where modregistre = 1 and tracodi <> '0' "
                                    "and trapvp > 20 and coalesce(trapeces, '0') = '0' "
                                    "and coalesce(traobturacio, '0') = '0' and coalesce(trapont, '0') = '0' "
                                    "and coalesce(traprotesis, '0') = '0' and inactivo = 0 order by tracodi")
                             .toString();
    TFGestio_Economica& desk = *clinic.desk;
    clinic.openAppointment(cita);
    click(desk, "sbNew");
    enter(desk, "ETractament", code);
    click(desk, "sbOk");
    bool processed = false;
    measure(
        state, [&] { click(desk, "sbProcesar"); },
        [&] {
            if (processed) {
                clinic.openAppointment(cita);
                click(desk, "SBModificar");
            }
            click(desk, "SBValidar");
            find<QCheckBox>(desk, "CBFactura").setChecked(false);
            // The charge is always printed, and the preview is part of the wait.
            onDialog("frxPreview", [](QDialog&) {});
            processed = true;
        });
    verifyDialogsSeen();
}
CLINIC_BENCHMARK(ProcessAVisit);

/// From "Efectuar cobro" to the charges tab showing the payment: one euro of a charge in cash, the dialog included.
void CollectACharge(benchmark::State& state)
{
    FrontDeskClinic clinic;
    const db::Row charge =
        clinic.db.selectRow("select first 1 c.carregistre, c.pacregistre from carregs c "
                            "join s_pacients p on p.pacregistre = c.pacregistre "
                            "where c.pendent_cobrar > 20 and c.estat in (0, 1) and p.pac_historia_visible <> 0 "
                            "order by c.carregistre desc");
    TFGestio_Economica& desk = *clinic.desk;
    desk.MuestraDatosPaciente(charge[1].toInt());
    click(desk, "tsCobros");
    auto& charges = *find<TDadesGrid>(desk, "DadesGrid4").dataSet();
    measure(
        state, [&] { click(desk, "sbCobro"); },
        [&] {
            if (!charges.locate("CARREGISTRE", charge[0]))
                throw std::runtime_error("the charge is not shown");
            onDialog("FCobrosPagos", [](QDialog& dialog) {
                type(dialog, "eImporte", "1");
                click(dialog, "abOK");
            });
        });
    verifyDialogsSeen();
}
CLINIC_BENCHMARK(CollectACharge);

/// From "next patient" to the charges tab showing the next patient's charges and balance.
void MoveToAnotherPatient(benchmark::State& state)
{
    FrontDeskClinic clinic;
    TFGestio_Economica& desk = *clinic.desk;
    desk.MuestraDatosPaciente(
        clinic.value("select first 1 pacregistre from s_pacients where pachistorian > 0 order by pachistorian")
            .toInt());
    click(desk, "tsCobros");
    measure(state, [&] { click(desk, "sbPacPos"); });
}
CLINIC_BENCHMARK(MoveToAnotherPatient);

}  // namespace
