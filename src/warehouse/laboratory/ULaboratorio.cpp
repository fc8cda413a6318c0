#include "warehouse/laboratory/ULaboratorio.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "warehouse/Refusal.h"
#include "warehouse/laboratory/LabJobs.h"
#include "warehouse/laboratory/UEnvio.h"
#include "warehouse/laboratory/URecepcion.h"

#include <QRadioButton>

using namespace forms;

TFLaboratorio::TFLaboratorio()
    : Form("FLaboratorio", tr("Control entregas/recepciones ")),
      TPendents(DMArxius.FIBDades(),
                {.select = "select l.trvregistre, l.data, p.pac_historia_visible, p.pacnomcomplert, l.texte, "
                           "l.unitats, f.prfnom, r.trfdescripcio "
                           "from tractaments t "
                           "join visites_tractaments l on l.traregistre = t.traregistre and l.envregistre = 0 "
                           "join s_pacients p on p.pacregistre = l.pacregistre "
                           "left join s_professionals f on f.prfregistre = l.prfregistre "
                           "left join tarifes r on r.trfregistre = l.trfregistre "
                           "where t.ctrl_laboratori = '1' and l.visregistre + 0 <> 0 and l.liqregistre + 0 = 0 "
                           "order by l.data, p.pacnomcomplert",
                 .key = "trvregistre"}),
      TRecepcions(DMArxius.FIBDades(),
                  {.select = "select e.envregistre, e.trvregistre, e.recibido, e.fecha_recepcion, e.fecha_prevista, "
                             "e.fecha_envio, e.referencia, b.labnom, p.pac_historia_visible, p.pacnomcomplert, "
                             "l.texte, e.observaciones, e.importe, iif(l.liqregistre <> 0, 3, 0) liquidat "
                             // Sorting the jobs alone, before the joins, lets the joins wait for the rows that
                             // are fetched: a screenful, however many jobs are out.
                             "from (select * from envios_laboratorio "
                             "      where labregistre <> 0 and recibido in (:first, :second, :third) "
                             "      order by fecha_recepcion desc nulls first, fecha_envio desc, envregistre desc) e "
                             "join visites_tractaments l on l.trvregistre = e.trvregistre "
                             "join s_pacients p on p.pacregistre = e.pacregistre "
                             "left join laboratorios b on b.labregistre = e.labregistre",
                   .key = "envregistre"}),
      m_pending(new TDadesGrid("DGPendents", &TPendents,
                               {GridColumn("DATA", tr("Visitado"), 10),
                                {"PAC_HISTORIA_VISIBLE", tr("Historia"), 8},
                                GridColumn("PACNOMCOMPLERT", tr("Paciente"), 26).stretch(),
                                GridColumn("TEXTE", tr("Tratamiento"), 26).stretch(),
                                {"UNITATS", tr("Und. "), 4},
                                {"PRFNOM", tr("Profesional"), 14},
                                {"TRFDESCRIPCIO", tr("Tarifa"), 14},
                                GridColumn("TRVREGISTRE", tr("Anular"), 3)
                                    .icon([](const data::Record&) { return QIcon::fromTheme("dialog-cancel"); })
                                    .centred()})),
      m_receptions(new TDadesGrid("DGRecepcions", &TRecepcions,
                                  {GridColumn("FECHA_RECEPCION", tr("Recibido"), 10).format("dd/mm/yyyy"),
                                   GridColumn("FECHA_PREVISTA", tr("Previsión"), 10).format("dd/mm/yyyy"),
                                   GridColumn("FECHA_ENVIO", tr("Enviado"), 10).format("dd/mm/yyyy"),
                                   {"REFERENCIA", tr("Referencia"), 8},
                                   {"LABNOM", tr("Laboratorio"), 14},
                                   {"PAC_HISTORIA_VISIBLE", tr("Historia"), 8},
                                   GridColumn("PACNOMCOMPLERT", tr("Paciente"), 22).stretch(),
                                   GridColumn("TEXTE", tr("Tratamiento"), 22).stretch(),
                                   {"OBSERVACIONES", tr("Observaciones"), 10},
                                   GridColumn("IMPORTE", tr("Importe "), 9).money(),
                                   GridColumn("RECIBIDO", tr("R."), 3).check("1", "0"),
                                   GridColumn("LIQUIDAT", tr("L"), 3)
                                       .icon([](const data::Record& row) {
                                           return row["LIQUIDAT"].toInt() != 0 ? QIcon::fromTheme("object-locked")
                                                                               : QIcon();
                                       })
                                       .centred()}))
{
    TPendents.setReadOnly(true);
    TRecepcions.setReadOnly(true);
    m_pending->setReadOnly(true);
    m_receptions->setReadOnly(true);
    m_pending->setToolTip(tr("Hacer doble-click para iniciar el envío "));
    m_pending->OnDblClick.add(this, [this] { startSend(); });
    m_pending->OnCellClick.add(this, [this](const QString& field) {
        if (field == "TRVREGISTRE")
            cancelPending();
    });
    m_receptions->OnDblClick.add(this, [this] { openReception(); });

    const std::tuple<const char*, QString, const char*> states[]{{"rbPendientes", tr("Pendientes"), "0"},
                                                                 {"rbRecibidas", tr("Recibidas"), "1"},
                                                                 {"rbCanceladas", tr("Canceladas"), "2"},
                                                                 {"rbTodas", tr("Todas"), "012"}};
    std::vector<Item> choices;
    for (const auto& [name, caption, shown] : states) {
        auto* choice = new QRadioButton(caption);
        choice->setObjectName(name);
        m_states.emplace_back(choice, shown);
        choices.push_back(choice);
        on(choice, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                reload();
        });
    }
    m_states.front().first->setChecked(true);
    choices.push_back(stretch());

    Column{
        Group{tr("Materiales pendientes de entregar a laboratorio"), Column{m_pending}},
        grow(Group{tr("Recepciones de laboratorio"),
                   Column{Row{label(tr("Ver recepciones")), Row(choices)}, grow(m_receptions)}}),
        Row{button("sbListados", tr("Listados de laboratorio"), "document-print",
                   [this] { Llistar("CONTROLLAB", this); }),
            stretch(), button("sbEliminar", tr("Eliminar envío"), "edit-delete", [this] { removeJob(); })},
    }
        .attachTo(this);
    resize(1180, 640);
}

QString TFLaboratorio::shownStates() const
{
    for (const auto& [choice, states] : m_states)
        if (choice->isChecked())
            return states;
    return "0";
}

void TFLaboratorio::formShow()
{
    reload();
}

void TFLaboratorio::formClose()
{
    core::auditExit(*this);
}

/// Both lists, each staying on its row where it still has it.
void TFLaboratorio::reload()
{
    const db::Value line = TPendents.isOpen() ? TPendents["TRVREGISTRE"] : db::Value();
    const db::Value job = TRecepcions.isOpen() ? TRecepcions["ENVREGISTRE"] : db::Value();
    const int pendingRow = TPendents.isOpen() ? TPendents.row() : 0;
    TPendents.open({});
    if (!TPendents.locate("TRVREGISTRE", line) && !TPendents.isEmpty())
        TPendents.moveTo(std::min(pendingRow, TPendents.recordCount() - 1));
    // Up to three states, so that the list is read through its index.
    const QString states = shownStates();
    TRecepcions.open({{"first", states.mid(0, 1)},
                      {"second", states.mid(states.size() > 1 ? 1 : 0, 1)},
                      {"third", states.mid(states.size() > 2 ? 2 : 0, 1)}});
    TRecepcions.locate("ENVREGISTRE", job);
}

void TFLaboratorio::startSend()
{
    if (TPendents.isEmpty())
        return;
    int job = 0;
    TFEnvio send(this);
    if (!send.Mostrar(TPendents["TRVREGISTRE"].toInt(), job))
        return;
    reload();
    TRecepcions.locate("ENVREGISTRE", job);
}

void TFLaboratorio::cancelPending()
{
    if (TPendents.isEmpty() || !PreguntaSiNo(strmsg(1176)))
        return;
    const int line = TPendents["TRVREGISTRE"].toInt();
    warehouse::attempt([line] { warehouse::cancelPending(DMArxius.FIBDades(), line, Clock::today()); });
    reload();
}

void TFLaboratorio::openReception()
{
    if (TRecepcions.isEmpty() || TRecepcions["RECIBIDO"].toString() == "2")
        return;
    if (TRecepcions["LIQUIDAT"].toInt() != 0) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(2159));
        return;
    }
    TFRecepcion reception(this);
    if (reception.Mostrar(TRecepcions["ENVREGISTRE"].toInt()))
        reload();
}

void TFLaboratorio::removeJob()
{
    if (TRecepcions.isEmpty())
        return;
    if (TRecepcions["RECIBIDO"].toString() == "1") {
        MissatgeNum(175);
        return;
    }
    if (!PreguntaNum(176))
        return;
    const int job = TRecepcions["ENVREGISTRE"].toInt();
    warehouse::attempt([job] { warehouse::removeJob(DMArxius.FIBDades(), job); });
    reload();
}
