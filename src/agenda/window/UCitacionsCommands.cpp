// The agenda's commands on one appointment: giving, changing, deleting, the patient's arrival, and moving.

#include "agenda/book/Blocks.h"
#include "agenda/book/Changes.h"
#include "agenda/book/Timetable.h"
#include "agenda/booking/UModificaCita.h"
#include "agenda/booking/UNovaCita.h"
#include "agenda/notices/Notices.h"
#include "agenda/notices/UNotificacions.h"
#include "agenda/professionals/UEscogeProfesional.h"
#include "agenda/window/PatientPanel.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "core/messages/Missatges.h"
#include "core/routines/Dates.h"
#include "core/session/Auditoria.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "platform/db/Connection.h"

#include <QAction>
#include <QLabel>

using namespace agenda;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

// Returns void so that a void command can refuse and leave in one statement, as in return
// warn(1009).
void warn(int code)
{
    Missatge(Msg::Attention, strmsgt(1), strmsg(code));
}

}  // namespace

// Books on the focused half-day grid. Three cases count as extra: a booking asked for out of
// hours, a grid with no row chosen, and a row that is itself extra. An extra booking takes its
// professional from the chooser, not from the row.
void TFCitacions::newAppointment(bool outOfHours)
{
    SlotGrid* grid = focusedGrid();
    if (!grid || !acNuevaCita->isEnabled())
        return;
    const std::optional<SlotRow> row = focusedRow();
    db::Connection& db = database();
    const Half half = m_activeHalf == 0 ? Half::Morning : Half::Afternoon;
    // The block is checked for the row's own professional and for the half in use, so a block on
    // the morning does not stop a booking in the afternoon. Out-of-hours bookings skip this check.
    if (row && !outOfHours && BloqueigPrf(db, row->professional, m_day, half))
        return warn(1009);
    const bool isExtra = outOfHours || !row || row->isExtra;

    // Zero means not yet known. An ordinary row supplies its professional; otherwise the user
    // picks among the chosen ones, and a zero from the chooser ends the command with nothing
    // booked.
    int professional = row && !isExtra ? row->professional : 0;
    if (professional == 0) {
        const QList<int>& chosen = ProfessionalsSeleccionats();
        if (chosen.isEmpty()) {
            MissatgeNum(81);
            return;
        }
        professional = TFEscogeProfesional::TriaProfessional(chosen, this);
        if (professional == 0)
            return;
    }
    if (row && row->isAbsence()) {
        MissatgeNum(2);
        return;
    }
    // Without a row the hour stays empty. An extra booking, or a row whose hour is empty, uses the
    // row's time; an ordinary row with an hour uses that hour.
    const QString hour = !row ? QString() : isExtra || row->hour.isEmpty() ? row->time : row->hour;

    TFNovaCita dialog(this);
    dialog.ObrirUrgencia = isExtra;
    dialog.onBooked = [this] { Refresca(); };
    if (const int cita = dialog.Mostrar(professional, 0, 0, m_day, false, hour); cita > 0) {
        Refresca();
        // The reload has to come first: the rows read before the booking do not contain the new
        // appointment, so there would be nothing to locate.
        m_halfGrids[size_t(m_activeHalf)]->locate(cita);
    }
}

void TFCitacions::editAppointment()
{
    // A patient of zero or less marks a row that is not a patient's appointment, such as a free
    // slot, so there is nothing to edit.
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->patient <= 0 || !acEditarCita->isEnabled())
        return;
    db::Connection& db = database();
    // The appointment is read again from the database because the row is a copy from the last
    // load. If it has gone since, the page is reloaded instead of opening the dialog.
    const auto appointment = findAppointment(db, row->cita);
    if (!appointment)
        return Refresca();
    const int interval = slotLength(db, appointment->professional, m_day, appointment->hour);
    TFModificaCita dialog(this);
    if (dialog.Mostrar(appointment->module, interval, appointment->key, row->isExtra, 0)) {
        if (m_options.SmsNotif)
            TFNotificacions(this).Mostrar(appointment->key, 0, SmsKind::Changed);
        core::audit("Modifica cita", QString("Cita %1").arg(appointment->key),
                    QString("Paciente %1").arg(appointment->patient));
        reloadKeepingRow();
    }
}

void TFCitacions::deleteAppointment()
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->patient <= 0 || !acBorrarCita->isEnabled())
        return;
    if (row->state != State::Pending) {
        MissatgeNum(3);
        return;
    }
    const int cita = row->cita;
    const int patient = row->patient;
    // This message informs and does not stop the deletion; the question that follows is what
    // decides.
    if (m_patient->history() < 0)
        Missatge(Msg::Information, strmsgt(4),
                 tr("Esta cita corresponde a un paciente sin Historia Clínica registrada. Si elimina la cita se "
                    "eliminarán los datos del paciente."));
    if (!PreguntaNum(4))
        return;
    QString reason;
    // Dismissing the prompt abandons the deletion, which is still possible here because nothing
    // has been written yet.
    if (m_options.MotiuBorrar && !PreguntaEntrada(tr("Introduce el motivo por el cual quieres borrar la cita"), reason))
        return;

    // The namespace is needed: inside the class, the unqualified name finds this member, which
    // takes no arguments, and hides the free function.
    if (!agenda::deleteAppointment(database(), cita, reason)) {
        MissatgeNum(3);
        return Refresca();
    }
    core::audit("Borrar cita", QString("Cita %1").arg(cita), QString("Paciente %1").arg(patient));
    if (m_options.SmsNotif)
        TFNotificacions(this).Mostrar(cita, 0, SmsKind::Deleted);
    sendNotice(this, m_options, Notice::Deleted, cita);
    // Drops any move in progress, since the appointment waiting to be pasted may be the one just
    // deleted.
    endMove();
    reloadKeepingRow();
}

void TFCitacions::toggleArrival()
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->patient <= 0)
        return;
    // The state is the one stored now, which another workstation may have changed since the grid was read.
    const auto appointment = findAppointment(database(), row->cita);
    // A toggle that gives back the same state does not apply to that state, so nothing is written.
    // Both the state read and the new one are passed on.
    if (appointment && afterArrivalToggle(appointment->state) != appointment->state)
        changeState(database(), appointment->key, appointment->state, afterArrivalToggle(appointment->state));
    reloadKeepingRow();
}

void TFCitacions::toggleAbsence()
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->patient <= 0)
        return;
    const auto appointment = findAppointment(database(), row->cita);
    if (appointment && afterAbsenceToggle(appointment->state) != appointment->state)
        changeState(database(), appointment->key, appointment->state, afterAbsenceToggle(appointment->state));
    reloadKeepingRow();
}

void TFCitacions::confirmationClicked()
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->cita == 0 || row->patient <= 0)
        return;
    setConfirmation(database(), row->cita, afterConfirmationClick(row->confirmation));
    reloadKeepingRow();
}

void TFCitacions::reloadKeepingRow()
{
    Refresca();
}

// Picks up the appointment for a later paste. The choice lives in m_move until then, and a nonzero
// cita there is what marks a move as waiting.
void TFCitacions::startMove(bool isCopy)
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->cita == 0)
        return;
    if (!isMovable(row->state, FValors.MoureCitesBox))
        return warn(2007);
    m_move = {.cita = row->cita,
              .professional = row->professional,
              .isCopy = isCopy,
              .date = m_day,
              .hour = row->time,
              .patientName = row->name};
    // On the boxes' page the next click chooses where it goes.
    m_boxChoice = {};
    m_movingName->setText(row->name);
    m_movingPanel->show();
    // Both halves receive the key, because the appointment may be in either; endMove clears it
    // with zero.
    for (SlotGrid* grid : m_halfGrids)
        grid->slotModel().setMoving(m_move.cita);
    core::audit(
        QString(isCopy ? "Copiar" : "Mover") + " cita inicio",
        QString("De dia %1-%2 (%3)").arg(m_move.date.toString("dd/MM/yyyy"), m_move.hour).arg(m_move.professional),
        "Paciente " + m_move.patientName.left(30));
    updateActions();
}

// Completes what startMove began. The checks and the question about a taken box come before any
// change, and refusing there leaves the move waiting, so another place can be tried.
void TFCitacions::paste()
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || m_move.cita == 0)
        return;
    db::Connection& db = database();
    // A single chosen professional wins over the row's; with several chosen, the row under the
    // cursor decides.
    const int professional =
        ProfessionalsSeleccionats().size() == 1 ? ProfessionalsSeleccionats()[0] : row->professional;
    if (row->patient < 0)
        return warn(1007);
    if (BloqueigPrf(db, professional, m_day, m_activeHalf == 0 ? Half::Morning : Half::Afternoon))
        return warn(1009);
    if (!MoverTRA_OK(db, m_move.cita, professional))
        return warn(1060);

    // A closed half without a slot takes the appointment at its very start or end.
    QString hour = row->isAbsence() ? QString() : row->time;
    if (hour.isEmpty())
        hour = m_activeHalf == 0 ? "00:00" : "23:00";
    const auto appointment = findAppointment(db, m_move.cita);
    if (!appointment) {
        endMove();
        return Refresca();
    }
    if (isBoxTaken(db, appointment->box, m_day, hour, appointment->minutes, appointment->key) &&
        !PreguntaSiNo(strmsg(2167)))
        return;
    core::audit(QString(m_move.isCopy ? "Copiar" : "Mover") + " cita",
                QString("A dia %1-%2 (%3) ").arg(m_day.toString("dd/MM/yyyy"), hour).arg(professional),
                "Paciente " + m_move.patientName.left(30));
    QString reason;
    if (m_options.motiucopiar)
        PreguntaEntrada(tr("Introduce el motivo por el cual quieres mover/copiar la cita"), reason);

    const Place place{.date = m_day, .hour = hour, .professional = professional};
    // Kept in a local because endMove resets m_move, and the notice and the final check still need
    // to know which kind it was.
    const bool isCopy = m_move.isCopy;
    // The result is the key of the appointment now at the destination: a copy's new key, or the
    // same key for a move. Moving 120 gives 120, copying it gives a different number, and zero
    // means failure.
    const int moved = isCopy ? copyAppointment(db, appointment->key, place, reason, FValors.MoureCitesBox)
                      : moveAppointment(db, appointment->key, place, reason, FValors.MoureCitesBox) ? appointment->key
                                                                                                    : 0;
    // The move ends whether or not it succeeded, so after a failure the appointment has to be
    // picked again.
    endMove();
    if (moved == 0) {
        warn(2007);
        return Refresca();
    }
    sendNotice(this, m_options, isCopy ? Notice::Copied : Notice::Moved, appointment->key, isCopy ? moved : 0);
    if (m_options.SmsNotif)
        TFNotificacions(this).Mostrar(moved, appointment->key, SmsKind::Moved);
    Refresca();
    m_halfGrids[size_t(m_activeHalf)]->locate(moved);

    // A move is read back from the database and compared with the day and hour asked for, and a
    // difference is reported with where it really landed. The stored hour is trimmed so that
    // padding does not count as a difference.
    if (!isCopy) {
        const db::Row landed = db.selectRow(core::storedBlock(db, "AGENDA_HORA_BOX"), {{"cita", moved}});
        if (landed[0].toDate() != m_day || landed[1].toString().trimmed() != hour)
            Missatge(Msg::Error, strmsg(2235),
                     strmsg(1010) + landed[0].toDate().toString("dd/MM/yyyy") + ", hora: " + landed[1].toString());
    }
}

void TFCitacions::cancelMove()
{
    // Audited before endMove, which wipes the patient's name used here.
    core::audit(tr("Mover cita cancelar"), {}, tr("Paciente ") + m_move.patientName.left(30));
    endMove();
    updateActions();
}

// Forgets the picked appointment and its marks in both grids. It does not update the commands
// itself, so cancelMove does that afterwards.
void TFCitacions::endMove()
{
    m_move = {};
    m_movingPanel->hide();
    for (SlotGrid* grid : m_halfGrids)
        grid->slotModel().setMoving(0);
}

void TFCitacions::printAppointment(const QString& listing)
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->cita == 0 || row->patient <= 0)
        return;
    Llistar(listing, this,
            QString("select * from s_citacions where citregistre = %1").arg(firstRowOf(database(), row->cita)));
}

void TFCitacions::printDaySheets()
{
    if (page() == 0)
        return;
    for (const int professional : ProfessionalsSeleccionats()) {
        // Prints one listing per chosen professional. The subquery finds the patient's latest
        // visit strictly before the appointment's day and gives null when there is none, so a
        // first-time patient is still listed. Adding zero to visdata leaves its value alone but
        // keeps Firebird from using an index on it for that condition.
        Llistar("1048", this,
                QString(R"(
            select c.citregistre, c.pacregistre, c.pac_historia_visible, c.pacnomcomplert, c.citdata,
                   (select first 1 v.visregistre from visites v
                    where v.pacregistre = c.pacregistre and v.visdata + 0 < c.citdata order by v.visdata desc) visregistre
            from wcitacions c where c.citdata = '%1' and c.prfregistre = %2 order by c.cithora)")
                    .arg(m_day.toString(Qt::ISODate))
                    .arg(professional));
    }
}

void TFCitacions::notifyProfessional()
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->cita == 0 || row->patient <= 0)
        return;
    const int cita = firstRowOf(database(), row->cita);
    // An appointment recorded as the successor of a hidden one is announced as moved, any other as
    // booked.
    const bool wasMoved =
        database().exists("select 1 from s_citacions_ocults where cita_nova = :cita", {{"cita", cita}});
    sendNoticeAnyway(this, m_options, wasMoved ? Notice::Moved : Notice::Booked, cita);
}

void TFCitacions::liftBlocks()
{
    const std::optional<SlotRow> row = focusedRow();
    // On a blocked hour the command concerns that hour alone. It returns whatever the answer, so
    // declining never leads on to lifting the whole day's blocks.
    if (row && row->patient == BlockPatient) {
        if (PreguntaSiNo(strmsg(2165))) {
            liftHourBlock(database(), row->cita);
            reloadKeepingRow();
        }
        return;
    }
    if (!PreguntaSiNo(strmsg(2164)) || ProfessionalsSeleccionats().isEmpty())
        return;
    // A longer absence is the professional's record's to change; a failure is shown like any other.
    if (!liftDayBlocks(database(), ProfessionalsSeleccionats(), m_day))
        Missatge(Msg::Attention, strmsgt(1), strmsg(1011) + " " + strmsg(2234));
    reloadKeepingRow();
}
