/*
 * Lists the treatments and vouchers that a visit can continue, and hands the chosen one back as
 * field values for a new line. The three queries form a chain: moving in m_open reopens m_sessions
 * and then m_sharing, and the buttons are set from the rows reached. choose fills m_chosen, which
 * the caller reads through chosen() once the window has closed. Sharing and cancelling a voucher
 * write to the database at once, whether or not a row is chosen afterwards. With m_lookOnly set,
 * the lists can be browsed and printed, but nothing is chosen, shared or cancelled.
 */
#include "chart/workspace/opentreatments/UTractaments_Oberts.h"

#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QMenu>

using namespace forms;

// m_sessions works in two ways. For a voucher it lists the lines of every patient who used it,
// hence the history number in its grid; with voucher 0 it lists the patient's lines with the same
// HITREGISTRE. A voucher's line counts units times `con_sesion`: 1 unit with 1 or null is one
// session, with 0 none. m_sharing joins the other sharers to the owner, who is marked 'P' and
// appears just when the patient is a sharer; `order by 2` sorts both halves by name.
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
      m_sharing(m_db, R"(
          select p.pachistorian, p.pacnomcomplert, p.pacregistre, cast('' as varchar(1)) original
          from tractaments_bonus_comp c join s_pacients p on p.pacregistre = c.pacregistre
          where c.bonregistre = :voucher and c.pacregistre <> :patient
          union all
          select p.pachistorian, p.pacnomcomplert, p.pacregistre, 'P'
          from tractaments_bonus_comp c
          join tractaments_bonus b on b.bonregistre = c.bonregistre
          join s_pacients p on p.pacregistre = b.pacregistre
          where c.bonregistre = :voucher and c.pacregistre = :patient
          order by 2)"),
      m_all(named("chTots", new QCheckBox(tr("Ver todos")))),
      m_cancelVoucher(button("bCancelarBono", tr("Cancelar bono"), "edit-delete", [this] { cancelVoucher(); })),
      m_share(button("bMes", tr("Añadir"), "list-add", [this] { share(); })),
      m_unshare(button("bMenys", tr("Quitar"), "list-remove", [this] { unshare(); })),
      m_voucherSheet(action(this, "miHojaBono", tr("Hoja bono"), "document-print", [this] { printVoucher(); }))
{
    // The inner function holds its own copy of the field name, because the grid calls it long
    // after the constructor has returned.
    const auto date = [](const QString& field) {
        return [field](const data::Record& row) { return row[field].toDate().toString("dd/MM/yyyy"); };
    };
    auto* open = new TDadesGrid("DBGTractaments", &m_open,
                                {
                                    GridColumn("TEXTE", tr("Tratamiento"), 20).stretch(),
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
    auto* sharing = new TDadesGrid("DBGCompartit", &m_sharing,
                                   {{"PACHISTORIAN", tr("Historia"), 7},
                                    GridColumn("PACNOMCOMPLERT", tr("Nombre paciente"), 24).stretch(),
                                    {"ORIGINAL", tr("O."), 3}});
    sharing->setToolTip(open->toolTip());
    m_voucherSheet->setToolTip(tr("Imprimir hoja bono"));
    QPushButton* print = button("bImprimir", tr("Imprimir"), "document-print", {});
    print->setMenu(menu(this, {m_voucherSheet}));
    Column{
        Row{m_all, stretch(), print, m_cancelVoucher},
        grow(SplitRow{grow(open, 3), grow(Column{heading(tr("Histórico")), grow(sessions),
                                                 label(tr("El bono seleccionado esta compartido con los siguientes "
                                                          "pacientes")),
                                                 grow(sharing), Row{m_share, m_unshare, stretch()}}
                                              .toWidget(),
                                          2)}),
        Buttons{rejectButton("bSortir", tr("Salir"))},
    }
        .attachTo(this);
    resize(1040, 520);

    open->OnDblClick.add(this, [this] { choose(); });
    // A double click here also continues the current row of the open list; the patient under the
    // pointer plays no part.
    sharing->OnDblClick.add(this, [this] { choose(); });
    // Whether "Quitar" is allowed depends on the row reached, as the owner's row cannot be
    // removed.
    m_sharing.afterScroll.add(this, [this] { updateSharingButtons(); });
    on(m_all, &QCheckBox::toggled, this, [this] { reopen(); });
    m_open.afterScroll.add(this, [this] { showSessions(); });
}

void TFTractaments_Oberts::formShow()
{
    reopen();
}

void TFTractaments_Oberts::reopen()
{
    // The flags go to the procedure as 0 or 1.
    m_open.open({{"visit", m_visit}, {"todos", int(m_all->isChecked())}, {"consulta", int(m_lookOnly)}});
    showSessions();
}

// 0 means a plain treatment as well as an empty list. Where the two must differ, as in
// showSessions, the caller tests the list itself.
int TFTractaments_Oberts::voucher() const
{
    return m_open.isEmpty() ? 0 : m_open["BONREGISTRE"].toInt();
}

// Brings the buttons, the history and the sharing list into line with the current row of m_open.
// It ends in showSharing, so one call refreshes the whole right-hand side.
void TFTractaments_Oberts::showSessions()
{
    // A voucher that already has a cancellation date cannot be cancelled again.
    m_cancelVoucher->setEnabled(voucher() != 0 && m_open["CANCELAT"].isNull() && !m_lookOnly);
    m_voucherSheet->setEnabled(voucher() != 0);
    // An empty list passes -1, which takes the query's voucher branch, and not 0, which would take
    // the treatment branch. A plain treatment with HITREGISTRE 57 passes 0 and 57, and gets the
    // patient's lines numbered 57; a HITREGISTRE of 0 matches nothing.
    m_sessions.open({{"voucher", m_open.isEmpty() ? -1 : voucher()},
                     {"hit", m_open["HITREGISTRE"].toInt()},
                     {"patient", m_open["PACREGISTRE"].toInt()}});
    showSharing();
}

// Kept apart from showSessions so that share and unshare can refresh this list without fetching
// the sessions again.
void TFTractaments_Oberts::showSharing()
{
    m_sharing.open({{"voucher", voucher()}, {"patient", m_open.isEmpty() ? 0 : m_open["PACREGISTRE"].toInt()}});
    updateSharingButtons();
}

void TFTractaments_Oberts::updateSharingButtons()
{
    // Patients can be added just from a row whose COMPARTIT is "P".
    m_share->setEnabled(voucher() != 0 && m_open["COMPARTIT"].toString() == "P" && !m_lookOnly);
    // The row marked as the owner's comes from `tractaments_bonus`, while unshare deletes from
    // `tractaments_bonus_comp`, so it is not offered for removal.
    m_unshare->setEnabled(voucher() != 0 && !m_sharing.isEmpty() && m_sharing["ORIGINAL"].toString().isEmpty() &&
                          !m_lookOnly);
}

void TFTractaments_Oberts::share()
{
    const int patient = ObrirConsulta("PACIENTS_AMB_HISTORIA").toInt();
    // Patient 0 counts as no choice, and the row's own patient is not added as a sharer.
    if (voucher() == 0 || patient == 0 || patient == m_open["PACREGISTRE"].toInt())
        return;
    core::audit("Bonos", "Compartir", "Paciente " + QString::number(patient));
    // Matching on both keys leaves a single row when the same patient is added twice.
    m_db.execute("update or insert into tractaments_bonus_comp (bonregistre, pacregistre) values (:voucher, :patient) "
                 "matching (bonregistre, pacregistre)",
                 {{"voucher", voucher()}, {"patient", patient}});
    showSharing();
}

void TFTractaments_Oberts::unshare()
{
    if (m_sharing.isEmpty() || !PreguntaSiNo(strmsg(1187)))
        return;
    // Read before the delete, since showSharing reopens the query and the current row changes.
    const int patient = m_sharing["PACREGISTRE"].toInt();
    core::audit("Bonos", "Descompartir", "Paciente " + QString::number(patient));
    m_db.execute("delete from tractaments_bonus_comp where bonregistre = :voucher and pacregistre = :patient",
                 {{"voucher", voucher()}, {"patient", patient}});
    showSharing();
}

void TFTractaments_Oberts::printVoucher()
{
    if (voucher() == 0)
        return;
    // Upper case lets the placeholder be found however the statement's letters were stored. The
    // number is put in after that: for voucher 84, PARAMETRE01 becomes 84.
    const QString statement = core::storedStatement(m_db, "LLISTATS", "HOJA_BONOS").toUpper();
    Llistar("1370", this, QString(statement).replace("PARAMETRE01", QString::number(voucher())));
}

// Fills m_chosen from the current row and closes the window. In look-only mode, or with an empty
// list, it closes with nothing chosen, so the caller must test chosen() and not the window's
// result.
void TFTractaments_Oberts::choose()
{
    if (!m_lookOnly && !m_open.isEmpty()) {
        // A voucher's session is one closed unit; another session of a treatment keeps its units and stays open.
        const bool voucher = m_open["BONREGISTRE"].toInt() != 0;
        // A voucher with 3 sessions gives a line with NUM_VISITES 4, UNITATS 1 and TANCAT "1"; a
        // treatment of 6 units with 3 sessions gives 4, 6 and "0". HITREGISTRE is carried over so
        // that the new line joins the same history. The amounts are 0 because a further session is
        // not priced again, and the visit's panel leaves them so.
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
    // The tests run in order: giving up the question, a blank reason or a "no" each leave the
    // voucher as it was.
    if (!PreguntaEntrada(tr("Motivo"), reason) || reason.trimmed().isEmpty() || !PreguntaSiNo(strmsg(2153)))
        return;
    // `cancelat is null` keeps the first cancellation's date, user and reason if the voucher was
    // cancelled elsewhere while this window was open.
    m_db.execute("update tractaments_bonus set cancelat = :today, cancelat_usuari = :user, cancelat_motiu = :reason "
                 "where bonregistre = :voucher and cancelat is null",
                 {{"today", Clock::today()},
                  {"user", FValors.Usuari},
                  {"reason", reason.trimmed().left(250)},
                  {"voucher", m_open["BONREGISTRE"]}});
    reopen();
    // With nothing left to continue, the window closes by itself and m_chosen stays empty.
    if (m_open.isEmpty())
        reject();
}
