/*
 * Lists one professional's noted next visits together with the appointments marked as modifiable,
 * told apart by the TIPO column. Deleting and dragging depend on that column, because each kind
 * has its own key and carries -1 in the other's. A drag takes the kind and both keys along as
 * text, which dragged() turns back into a row. After a change the list reloads and tells the
 * agenda, if one is open, whether rows remain.
 */
#include "agenda/lists/UCitesModificables.h"

#include "agenda/book/Appointments.h"
#include "agenda/lists/AgendaLink.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/forms/Components.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

using namespace forms;

namespace {

QPointer<TFCitesModificables> openList;

const QString mimeType = "application/x-ambrela-pending";

}  // namespace

TFCitesModificables* TFCitesModificables::open(int professional, QWidget* parent)
{
    // The professional is loaded only into a new list; one already open comes to the front with
    // the rows it has.
    if (!openList) {
        openList = new TFCitesModificables(parent);
        openList->setAttribute(Qt::WA_DeleteOnClose);
        openList->mostrar(professional);
    }
    openList->showNormal();
    openList->raise();
    openList->activateWindow();
    return openList;
}

TFCitesModificables* TFCitesModificables::shown()
{
    return openList;
}

// The key needs all three columns, since PVIREGISTRE is -1 in every appointment and CITREGISTRE is
// -1 in every next visit. Both halves of the union must keep the same column order, because the
// sorting by date and then patient name goes by position. An appointment whose citacumulada is
// null fails the comparison and is left out.
TFCitesModificables::TFCitesModificables(QWidget* parent)
    : Dialog("FCitesModificables", tr("Citas Pendientes de asignar"), parent),
      TProperaVis(DMArxius.FIBDades(), {.select = R"(
          select v.pviregistre, v.pacregistre, v.prfregistre, v.pvidata, f.prfcodi, p.pacnomcomplert, p.pachistorian,
                 p.pactelefon1, 1 tipo, cast(:proxima as varchar(30)) citmodtext, -1 citregistre
          from properavis v
          join s_pacients p on p.pacregistre = v.pacregistre
          left join s_professionals f on f.prfregistre = v.prfregistre
          where v.prfregistre = :prf
          union all
          select -1, c.pacregistre, c.prfregistre, c.citdata, c.prfcodi, p.pacnomcomplert, p.pachistorian,
                 p.pactelefon1, 2, c.citmodtext, c.citregistre
          from s_citacions c
          join s_pacients p on p.pacregistre = c.pacregistre
          where c.prfregistre = :prf and c.citacumulada <> '1' and c.citestat = '0' and c.citmodificable = '1'
          order by 4, 6)",
                                        .key = "TIPO,PVIREGISTRE,CITREGISTRE"}),
      m_list(new TDadesGrid("DBGCitPen", &TProperaVis,
                            {{"PVIDATA", tr("Fecha"), 10},
                             GridColumn("PACNOMCOMPLERT", tr("Paciente"), 26).stretch(),
                             {"CITMODTEXT", tr("Motivo"), 26},
                             {"PACTELEFON1", tr("Teléfono"), 11}}))
{
    // Fills the reason column of the next visits; mostrar() supplies just the professional.
    TProperaVis.setParam("proxima", tr("Próxima visita"));
    Column{
        grow(m_list),
        Row{button("SBDel_p_1", tr("Borrar "), "edit-delete", [this] { SBDel_p_1Click(); }), stretch(),
            button("SpeedButton1", tr("Actualizar"), "view-refresh", [this] { Actualizar(); })},
    }
        .attachTo(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(720, 340);
    m_list->OnDblClick.add(this, [this] { DBGCitPenDblClick(); });
    // Mouse events reach the grid's viewport rather than the grid, so the drag has to be watched
    // there.
    m_list->viewport()->installEventFilter(this);
}

void TFCitesModificables::formClose()
{
    if (openList == this)
        openList = nullptr;
}

void TFCitesModificables::mostrar(int professional)
{
    m_professional = professional;
    TProperaVis.open({{"prf", professional}});
}

void TFCitesModificables::Actualizar()
{
    // Remembers the current row so that the reload can return to it; an empty list has no row to
    // mark.
    const data::Bookmark here = TProperaVis.isEmpty() ? data::Bookmark{} : TProperaVis.bookmark();
    TProperaVis.reopen();
    TProperaVis.goTo(here);
    if (agenda::AgendaLink* agenda = agenda::openAgenda())
        agenda->markPending(!TProperaVis.isEmpty());
}

void TFCitesModificables::SBDel_p_1Click()
{
    // The order matters: the question appears only when there is a row, and the message only when
    // the user agreed and Borrar() returned false.
    if (!TProperaVis.isEmpty() && PreguntaNum(4) && !Borrar())
        Missatge(Msg::Attention, tr("Atención"), tr("Algunas citas no se eliminaron por no estar pendientes"));
}

bool TFCitesModificables::Borrar()
{
    // Written before the deletion, while the cursor is still on the row whose patient is recorded.
    core::audit("Borrar aviso", "Citas pendientes", "Paciente " + TProperaVis["PACREGISTRE"].toString());
    db::Connection& db = DMArxius.FIBDades();
    bool deleted = true;
    // Deleting a next visit counts as done unless it throws; for an appointment,
    // deleteAppointment() decides the result.
    if (TProperaVis["TIPO"].toInt() == NextVisit)
        db.execute("delete from properavis where pviregistre = :visita", {{"visita", TProperaVis["PVIREGISTRE"]}});
    else
        deleted = agenda::deleteAppointment(db, TProperaVis["CITREGISTRE"].toInt(), {});
    Actualizar();
    return deleted;
}

void TFCitesModificables::DBGCitPenDblClick()
{
    if (TProperaVis.isEmpty())
        return;
    const QDate day = TProperaVis["PVIDATA"].toDate();
    // When Sundays are not in use, the agenda stays on its day and the user gets a message
    // instead.
    if (!FValors.UsaDiumenge && day.dayOfWeek() == Qt::Sunday) {
        MissatgeNum(23);
        return;
    }
    if (agenda::AgendaLink* agenda = agenda::openAgenda()) {
        agenda->SituaData(day);
        agenda->Refresca();
    }
}

bool TFCitesModificables::eventFilter(QObject* watched, QEvent* event)
{
    // The press is noted but not consumed, so the grid still handles it.
    if (event->type() == QEvent::MouseButtonPress)
        m_pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // With a start distance of 10, a move of 6 across and 4 down begins the drag; shorter
        // moves go on to the grid.
        if (move->buttons() & Qt::LeftButton &&
            (move->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            guarded([this] { startDrag(); });
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

// Next visit 17 becomes "1;17;-1" and appointment 345 becomes "2;-1;345". The caller owns the
// result until it hands it to a QDrag.
QMimeData* TFCitesModificables::dragData(const Dragged& row)
{
    auto* data = new QMimeData;
    data->setData(mimeType, QString("%1;%2;%3").arg(row.kind).arg(row.nextVisit).arg(row.cita).toUtf8());
    return data;
}

std::optional<TFCitesModificables::Dragged> TFCitesModificables::dragged(const QMimeData& data)
{
    const QStringList parts = QString::fromUtf8(data.data(mimeType)).split(';');
    // Data without this format reads as an empty text, which splits into one part and gives no
    // row.
    if (parts.size() != 3)
        return std::nullopt;
    return Dragged{.kind = Kind(parts[0].toInt()), .nextVisit = parts[1].toInt(), .cita = parts[2].toInt()};
}

void TFCitesModificables::startDrag()
{
    if (TProperaVis.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData({.kind = Kind(TProperaVis["TIPO"].toInt()),
                                .nextVisit = TProperaVis["PVIREGISTRE"].toInt(),
                                .cita = TProperaVis["CITREGISTRE"].toInt()}));
    // Blocks until the drop or its cancellation. The outcome is not read here; reloading after a
    // drop is the work of placed().
    drag->exec(Qt::MoveAction);
}

void TFCitesModificables::placed()
{
    // The reload must come first, as the test below has to see the new rows. After close() the
    // window is due for deletion.
    Actualizar();
    if (TProperaVis.isEmpty())
        close();
}
