#include "chart/workspace/opentreatments/UTractaments_Oberts.h"

#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>

using namespace forms;

TFTractaments_Oberts::TFTractaments_Oberts(int visit, bool lookOnly, QWidget* parent)
    : Dialog("FTractaments_Oberts", tr("Tratamientos y Bonos en curso"), parent), m_db(DMArxius.FIBDades()),
      m_visit(visit), m_lookOnly(lookOnly),
      m_open(m_db, "select * from donem_tractaments_oberts(:visit, :todos, :consulta)"), m_sessions(m_db, R"(
          select l.data, iif(l.bonregistre <> 0, l.unitats * coalesce(l.con_sesion, 1), l.unitats) sesiones,
                 l.import_total, p.pachistorian
          from visites_tractaments l join s_pacients p on p.pacregistre = l.pacregistre
          where (:voucher <> 0 and l.bonregistre = :voucher)
             or (:voucher = 0 and l.hitregistre = :hit and l.hitregistre <> 0 and l.pacregistre = :patient)
          order by l.data desc, l.trvregistre desc)"),
      m_all(named("chTots", new QCheckBox(tr("Ver todos")))),
      m_cancelVoucher(button("bCancelarBono", tr("Cancelar bono"), "edit-delete", [this] { cancelVoucher(); }))
{
    const auto date = [](const QString& field) {
        return [field](const data::Record& row) { return row[field].toDate().toString("dd/MM/yyyy"); };
    };
    auto* open = new TDadesGrid("DBGTractaments", &m_open,
                                {
                                    GridColumn("TEXTE", tr("Tratamiento"), 30).stretch(),
                                    {"UNITATS", tr("Unidades"), 6},
                                    {"NUM_VISITES", tr("Sesiones"), 6},
                                    GridColumn("ULTIMA_DATA", tr("Última fecha"), 10).text(date("ULTIMA_DATA")),
                                    GridColumn("CANCELAT", tr("Cancelado"), 10).text(date("CANCELAT")),
                                    {"COMPARTIT", tr("O."), 3},
                                });
    open->setToolTip(tr("Doble-click para continuar el tratamiento en la visita"));
    auto* sessions = new TDadesGrid("DBGHistoric", &m_sessions,
                                    {GridColumn("DATA", tr("Fecha"), 10).text(date("DATA")),
                                     {"SESIONES", tr("Sesiones"), 6},
                                     GridColumn("IMPORT_TOTAL", tr("Importe"), 9).money(),
                                     {"PACHISTORIAN", tr("Historia"), 7}});
    Column{
        Row{m_all, stretch(), m_cancelVoucher},
        grow(SplitRow{grow(open, 3), grow(Column{heading(tr("Histórico")), grow(sessions)}.toWidget(), 2)}),
        Buttons{rejectButton("bSortir", tr("Salir"))},
    }
        .attachTo(this);
    resize(900, 420);

    open->OnDblClick.add(this, [this] { choose(); });
    on(m_all, &QCheckBox::toggled, this, [this] { reopen(); });
    m_open.afterScroll.add(this, [this] { showSessions(); });
}

void TFTractaments_Oberts::formShow()
{
    reopen();
}

void TFTractaments_Oberts::reopen()
{
    m_open.open({{"visit", m_visit}, {"todos", int(m_all->isChecked())}, {"consulta", int(m_lookOnly)}});
    showSessions();
}

void TFTractaments_Oberts::showSessions()
{
    const bool voucher = !m_open.isEmpty() && m_open["BONREGISTRE"].toInt() != 0;
    m_cancelVoucher->setEnabled(voucher && m_open["CANCELAT"].isNull() && !m_lookOnly);
    m_sessions.open({{"voucher", m_open.isEmpty() ? -1 : m_open["BONREGISTRE"].toInt()},
                     {"hit", m_open["HITREGISTRE"].toInt()},
                     {"patient", m_open["PACREGISTRE"].toInt()}});
}

void TFTractaments_Oberts::choose()
{
    if (!m_lookOnly && !m_open.isEmpty()) {
        // A voucher's session is one closed unit; another session of a treatment keeps its units and stays open.
        const bool voucher = m_open["BONREGISTRE"].toInt() != 0;
        m_chosen = db::Params{{"TRAREGISTRE", m_open["TRAREGISTRE"]},
                              {"TRACODI", m_open["TRACODI"]},
                              {"TEXTE", m_open["TEXTE"]},
                              {"PECA1", m_open["PECA1"]},
                              {"PECA2", m_open["PECA2"]},
                              {"HITREGISTRE", m_open["HITREGISTRE"]},
                              {"PREREGISTRE", m_open["PREREGISTRE"]},
                              {"BONREGISTRE", m_open["BONREGISTRE"]},
                              {"TRVOBT2", m_open["OBT2"]},
                              {"TRVOBT4", m_open["OBT4"]},
                              {"TRVOBT5", m_open["OBT5"]},
                              {"TRVOBT6", m_open["OBT6"]},
                              {"TRVOBT8", m_open["OBT8"]},
                              {"NUM_VISITES", m_open["NUM_VISITES"].toInt() + 1},
                              {"UNITATS", voucher ? 1 : m_open["UNITATS"].toInt()},
                              {"TANCAT", voucher ? "1" : "0"},
                              {"CON_SESION", 1},
                              {"TRVIMPORT_UNITARI", 0},
                              {"IMPORTE_MUTUA", 0}};
    }
    accept();
}

void TFTractaments_Oberts::cancelVoucher()
{
    QString reason;
    if (!PreguntaEntrada(tr("Motivo"), reason) || reason.trimmed().isEmpty() || !PreguntaSiNo(strmsg(2153)))
        return;
    m_db.execute("update tractaments_bonus set cancelat = :today, cancelat_usuari = :user, cancelat_motiu = :reason "
                 "where bonregistre = :voucher and cancelat is null",
                 {{"today", Clock::today()},
                  {"user", FValors.Usuari},
                  {"reason", reason.trimmed().left(250)},
                  {"voucher", m_open["BONREGISTRE"]}});
    reopen();
    if (m_open.isEmpty())
        reject();
}
