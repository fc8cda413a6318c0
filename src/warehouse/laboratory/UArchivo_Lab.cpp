#include "warehouse/laboratory/UArchivo_Lab.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"

using namespace forms;

TFArchivo_Lab::TFArchivo_Lab()
    : Form("FArchivo_Lab", tr("Laboratorios")),
      TLaboratoris(DMArxius.FIBDades(), {.select = "select * from laboratorios where labregistre > 0 order by labnom",
                                         .table = "laboratorios",
                                         .key = "labregistre"}),
      TEnvios(DMArxius.FIBDades(), "select e.referencia, e.fecha_envio, e.fecha_prevista, e.fecha_recepcion, "
                                   "p.pac_historia_visible, p.pacnomcomplert, e.observaciones, e.importe "
                                   "from envios_laboratorio e "
                                   "join s_pacients p on p.pacregistre = e.pacregistre "
                                   "join visites_tractaments l on l.trvregistre = e.trvregistre "
                                   "where e.labregistre = :labregistre "
                                   "order by e.fecha_envio, p.pac_historia_visible"),
      m_bar(new TBBNavigator("BBNavigator1", TLaboratoris))
{
    auto* name = new TDBEditLabel("eNom", tr("Nombre"), TLaboratoris, "LABNOM", {.MaxLength = 30});
    auto* jobs = new TDadesGrid("DGEnvios", &TEnvios,
                                {{"REFERENCIA", tr("Referencia"), 10},
                                 GridColumn("FECHA_ENVIO", tr("Envio"), 10).format("dd/mm/yyyy"),
                                 GridColumn("FECHA_PREVISTA", tr("Previsión"), 10).format("dd/mm/yyyy"),
                                 GridColumn("FECHA_RECEPCION", tr("Recepción"), 10).format("dd/mm/yyyy"),
                                 {"PAC_HISTORIA_VISIBLE", tr("Historia"), 8},
                                 GridColumn("PACNOMCOMPLERT", tr("Paciente"), 26).stretch(),
                                 {"OBSERVACIONES", tr("Observaciones"), 16},
                                 GridColumn("IMPORTE", tr("Importe"), 9).money()});
    jobs->setReadOnly(true);
    TEnvios.setReadOnly(true);
    TEnvios.setMaster(TLaboratoris);
    Column{
        m_bar,
        Group{tr("Laboratorio"), Column{name}},
        grow(Group{tr("  Envios del laboratorio"), Column{jobs}}),
    }
        .attachTo(this);
    resize(900, 560);

    m_bar->EditControl = name;
    m_bar->DelMessage = tr("Quieres borrar el registro ? ");
    m_bar->DelCaption = tr("Información");
    m_bar->OnClickCercar = [this] { ObrirConsultaLocalitza("LABORATORIS", TLaboratoris); };
    m_bar->OnClickFiltrar = [this] { Llistar("CONTROLLAB", this); };
    m_bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                             neCercar, neFiltrar, neSortir, neGravar, neCancelar});

    TLaboratoris.newRecord.add(this, [this] {
        TLaboratoris.set("LABREGISTRE",
                         TLaboratoris.connection().selectValue("execute procedure laboratoris_alta").toInt());
    });
    TLaboratoris.beforePost.add(this, [this, name] {
        if (TLaboratoris["LABNOM"].toString().trimmed().isEmpty()) {
            MissatgeNum(117);
            name->SetFocus();
            throw Abort();
        }
    });
}

void TFArchivo_Lab::formShow()
{
    TLaboratoris.open();
    TEnvios.open();
}

bool TFArchivo_Lab::formCloseQuery()
{
    return !TLaboratoris.isEditing() || PreguntaSiNo(strmsg(2142));
}

void TFArchivo_Lab::formClose()
{
    TEnvios.close();
    TLaboratoris.close();
    core::auditExit(*this);
}
