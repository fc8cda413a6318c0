// The agenda's companion windows, its blocks, the boxes' page and what is dropped on its grids.

#include "agenda/book/Appointments.h"
#include "agenda/book/Blocks.h"
#include "agenda/book/Booking.h"
#include "agenda/book/Changes.h"
#include "agenda/booking/UNovaCita.h"
#include "agenda/freedays/UPrimerDia.h"
#include "agenda/lists/UCitesModificables.h"
#include "agenda/notes/UCitacionsNotes.h"
#include "agenda/notes/UCitacions_ObsPrf.h"
#include "agenda/online/UCitaOnLine.h"
#include "agenda/professionals/UEscogeProfesional.h"
#include "agenda/schedules/UCalendari.h"
#include "agenda/schedules/UCitacionsBloquea.h"
#include "agenda/schedules/UHorarisNous.h"
#include "agenda/waiting/ULlistes.h"
#include "agenda/window/PatientPanel.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "core/messages/Missatges.h"
#include "core/routines/Dates.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Tabs.h"
#include "platform/forms/Theme.h"

#include <QAction>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

using namespace agenda;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

// An unmarked button gets an empty style sheet, which removes the red border, so one call serves
// to set and to clear it.
void markButton(QToolButton* button, bool marked)
{
    button->setStyleSheet(marked ? "QToolButton { border: 2px solid red; border-radius: 3px; }" : QString());
}

}  // namespace

// No focused row, a row without a patient and a negative patient key all come back as 0, so
// callers have one value to test.
int TFCitacions::currentPatient() const
{
    const std::optional<SlotRow> row = focusedRow();
    return row && row->patient > 0 ? row->patient : 0;
}

void TFCitacions::markPending(bool hasRows)
{
    markButton(m_pending, hasRows);
}

bool TFCitacions::isOccupationPage() const
{
    return m_pages->currentWidget() == m_occupation;
}

// The boxes' page.

bool TFCitacions::mayUse(Command command) const
{
    switch (command) {
    case Command::Book: return allows("acNuevaCita");
    case Command::Copy: return allows("acCopiarCita");
    case Command::Move: return allows("acMoverCita");
    }
    return false;
}

// The choice is replaced whole: only the hour is given, and the other fields fall back to their
// defaults, dropping whatever appointment was selected before.
void TFCitacions::setPasteTarget(QDate day, const QString& hour)
{
    m_day = day;
    m_boxChoice = {.hour = hour};
    updateActions();
}

void TFCitacions::appointmentSelected(int cita, int patient, State state, bool mayCopy, bool mayMove)
{
    // A free cell chosen while pasting stays the target.
    const QString target = cita == 0 && isPasteWaiting() ? m_boxChoice.hour : QString();
    // This overwrites m_boxChoice, so the hour to keep had to be read beforehand. When cita is 0
    // and no paste is waiting, the hour ends up empty.
    m_boxChoice = {
        .cita = cita, .patient = patient, .state = state, .mayCopy = mayCopy, .mayMove = mayMove, .hour = target};
    if (cita != 0) {
        // The left join keeps an appointment that has no patient record; its name is then empty.
        // The columns are read by position below, so their order matters.
        const db::Row row = database().selectRow(R"(
            select c.prfregistre, c.cithora, p.pacnomcomplert
            from s_citacions c left join s_pacients p on p.pacregistre = c.pacregistre
            where c.citregistre = :cita)",
                                                 {{"cita", cita}});
        m_boxChoice.professional = row[0].toInt();
        m_boxChoice.hour = row[1].toString().trimmed();
        m_boxChoice.name = row[2].toString().trimmed();
    }
    // An appointment without a patient is passed as 0, as if none were selected.
    m_patient->showAppointment(patient > 0 ? cita : 0);
    updateActions();
}

// Returns 0 when no professional is chosen.
int TFCitacions::firstProfessional() const
{
    return ProfessionalsSeleccionats().value(0, 0);
}

bool TFCitacions::bookInBox(const BoxSlot& slot)
{
    if (slot.professional == 0) {
        MissatgeNum(81);
        return false;
    }
    TFNovaCita dialog(this);
    return dialog.MostrarOcupacio(slot.box, slot.professional, slot.day, slot.hour) > 0;
}

void TFCitacions::dayShown(QDate day)
{
    // Going to another week through SituaData may change the page, so the current one is
    // remembered and put back. The blocker silences the tab signals until this block ends. A day
    // within the loaded week skips all of it.
    if (IniciSetmana(day) != m_monday) {
        const QSignalBlocker blocker(m_pages);
        QWidget* current = m_pages->currentWidget();
        SituaData(day);
        m_pages->setCurrentWidget(current);
    }
    // Set after SituaData, so the day shown is the one that stays, and before markObservations,
    // which queries by m_day.
    m_day = day;
    markObservations();
}

// Companion windows.

void TFCitacions::openCalendar()
{
    TFCalendari::open(this, [this](QDate day) {
        SituaData(day);
        Refresca();
    });
}

void TFCitacions::openFreeDays()
{
    if (ProfessionalsSeleccionats().isEmpty()) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(2162));
        return;
    }
    // The window receives functions instead of values, so each call reads the selection and
    // caption of that moment, not those at opening.
    TFPrimerDia::open({.professionals = [this] { return ProfessionalsSeleccionats(); },
                       .caption = [this] { return m_chosenLabel->text(); },
                       .goTo =
                           [this](QDate day) {
                               SituaData(day);
                               Refresca();
                           }},
                      this);
}

void TFCitacions::openWaitingLists()
{
    // The list places itself as it first shows.
    TFLlistes::open(this);
}

void TFCitacions::openOnLine()
{
    TFCitaOnLine::open(this);
}

void TFCitacions::openPending()
{
    TFCitesModificables::open(firstProfessional(), this);
}

void TFCitacions::openInsurers()
{
    if (ProfessionalsSeleccionats().isEmpty())
        return;
    TFCitacions_MutProf(ProfessionalsSeleccionats(), this).exec();
}

void TFCitacions::openObservations()
{
    if (ProfessionalsSeleccionats().isEmpty())
        return;
    TFCitacions_ObsPrf dialog(ProfessionalsSeleccionats(), this);
    dialog.Dia = m_day;
    // The mark follows changes while the dialog is still open; the call after exec covers the
    // state it is left in.
    connect(&dialog, &TFCitacions_ObsPrf::observationsChanged, this, [this] { markObservations(); });
    dialog.exec();
    markObservations();
}

void TFCitacions::markObservations()
{
    const QList<int>& chosen = ProfessionalsSeleccionats();
    bool any = false;
    // An empty selection skips the query, because "in ()" is not valid SQL. Keys 4 and 9 give "in
    // (4,9)"; being integers, they can be joined into the text.
    if (!chosen.isEmpty()) {
        QStringList keys;
        for (int key : chosen)
            keys << QString::number(key);
        any = database().exists(
            QString("select 1 from s_citacions_obs_prf where data = :dia and prfregistre in (%1)").arg(keys.join(',')),
            {{"dia", m_day}});
    }
    markButton(m_observations, any);
}

void TFCitacions::openNote()
{
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->cita == 0 || row->patient <= 0)
        return;
    TFCitacionsNotes dialog(this);
    // The dialog gets the row that firstRowOf finds for the appointment, which need not be the
    // focused one. The grid is reloaded only if Mostrar reports true.
    if (dialog.Mostrar(firstRowOf(database(), row->cita)))
        reloadKeepingRow();
}

// Blocks and the day's own hours.

void TFCitacions::blockDay(DayBlock kind)
{
    if (ProfessionalsSeleccionats().isEmpty())
        return;
    TFCitacionsBloquea dialog(this);
    if (dialog.Muestra(firstProfessional(), kind, m_day, false))
        reloadKeepingRow();
}

// On the boxes' page the block is written directly after a question; on the other pages a dialog
// receives the hours of the active half.
void TFCitacions::blockHour()
{
    if (isOccupationPage()) {
        // The boxes' hour, for the first professional shown.
        const QString hour = m_occupation->currentHour();
        // The question comes last, so the user is asked only when there is a free hour and the
        // action is enabled.
        if (hour.isEmpty() || m_boxChoice.cita != 0 || !m_blockHour->isEnabled() || !PreguntaSiNo(strmsg(2163)))
            return;
        const int start = HoraAMinuts(hour);
        // The block covers five minutes from the chosen hour: a start of 570 ends at 575.
        BloqueaHoras(database(), {}, firstProfessional(), start, start + 5, m_day);
        return Refresca();
    }
    const std::optional<SlotRow> row = focusedRow();
    if (!row || row->cita != 0 || !m_blockHour->isEnabled())
        return;
    // Only the focused professional's slots in the active half are offered. Continuation rows are
    // left out, and booked ones are included but flagged.
    QList<TFCitacionsBloquea::Hour> hours;
    for (const SlotRow& slot : m_halves[size_t(m_activeHalf)].rows)
        if (slot.isSlot() && !slot.isContinuation && slot.professional == row->professional)
            hours << TFCitacionsBloquea::Hour{
                .hour = slot.time, .afternoon = m_activeHalf == 1, .booked = slot.cita != 0};
    TFCitacionsBloquea dialog(this);
    if (dialog.MuestraH(row->professional, m_day, hours, row->time))
        reloadKeepingRow();
}

void TFCitacions::dayTimetable()
{
    if (ProfessionalsSeleccionats().isEmpty()) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(2162));
        return;
    }
    TFHorarisNous dialog(this);
    dialog.Mostrar(firstProfessional(), m_day, m_chosenLabel->text());
    // Refreshed however the dialog was closed, since Mostrar's result is not used.
    Refresca();
}

// Rows dragged from the pending list or a waiting list.

bool TFCitacions::acceptsDrop(const QMimeData& data) const
{
    // Either kind of dragged row needs a chosen professional and the right to create appointments.
    // The right to move is tested later, in dropped, because only some pending rows need it.
    return (TFCitesModificables::dragged(data).has_value() || TFLlistes::dragged(data).has_value()) &&
           !ProfessionalsSeleccionats().isEmpty() && allows("acNuevaCita");
}

void TFCitacions::droppedInBox(const QMimeData& data, const BoxSlot& slot)
{
    dropped(data, slot.day, slot.hour, slot.box, slot.professional);
}

void TFCitacions::dropped(const QMimeData& data, QDate day, const QString& hour, int box, int professional)
{
    // A waiting-list entry ends here even when the hour is empty, so it never goes on to the
    // pending rows' path.
    if (const std::optional<int> entry = TFLlistes::dragged(data)) {
        if (!hour.isEmpty())
            bookWaitingEntry(*entry, day, hour, professional);
        return;
    }
    const std::optional<TFCitesModificables::Dragged> row = TFCitesModificables::dragged(data);
    if (!row || hour.isEmpty())
        return;
    db::Connection& db = database();
    int placed = 0;
    // A next visit becomes a new appointment, whereas any other pending row moves an existing one
    // and so also needs the right to move.
    if (row->kind == TFCitesModificables::NextVisit) {
        placed = bookNextVisit(db, row->nextVisit, day, hour, box);
    } else {
        if (!allows("acMoverCita"))
            return;
        // The professional is passed as 0 here; the one dropped on is used only for waiting-list
        // entries. A failed move leaves placed at 0.
        placed = reassignAppointment(db, row->cita, {.date = day, .hour = hour, .professional = 0, .box = box})
                     ? row->cita
                     : 0;
    }
    // The waiting move ends and the grids refresh even if nothing was placed. Locating comes after
    // the refresh, so that it searches the reloaded rows.
    endMove();
    Refresca();
    if (placed != 0 && isDayPage())
        m_halfGrids[size_t(m_activeHalf)]->locate(placed);
    if (TFCitesModificables* pending = TFCitesModificables::shown())
        pending->placed();
}

void TFCitacions::bookWaitingEntry(int entry, QDate day, const QString& hour, int professional)
{
    // The entry is read again at the drop, so one that has meanwhile been booked or closed yields
    // no row and is not booked.
    const db::Row row = database().selectRow(R"(
        select l.prfregistre, l.pacregistre, p.pachistorian
        from listas l join s_pacients p on p.pacregistre = l.pacregistre
        where l.lisregistre = :entrada and l.citregistre = 0 and l.cerrada = 0 and l.pacregistre > 0)",
                                             {{"entrada", entry}});
    // A null patient means the query found nothing.
    if (row[1].isNull() || professional == 0)
        return;
    // An entry with no professional becomes -1, which differs from the column's, so it gives the
    // same message as an entry listed for somebody else. Listed 0 or 5 dropped on 7 both show it;
    // the booking then goes on.
    const int listed = row[0].toInt() == 0 ? -1 : row[0].toInt();
    if (listed != professional)
        Missatge(Msg::Attention, strmsgt(1), strmsg(2072));
    endMove();
    TFNovaCita dialog(this);
    // Must be set before Mostrar runs the dialog, which is where the entry's key is needed.
    dialog.LlistaEspera = entry;
    // An entry waits for an ordinary appointment: no urgency, nothing out of hours.
    if (QWidget* outOfHours = dialog.findChild<QWidget*>("sbCitExtra"))
        outOfHours->hide();
    const int booked = dialog.Mostrar(professional, row[1].toInt(), row[2].toInt(), day, false, hour);
    Refresca();
    // A cancelled dialog still ends the move and refreshes the grids, but leaves the waiting list
    // as it was.
    if (booked == 0)
        return;
    if (isDayPage())
        m_halfGrids[size_t(m_activeHalf)]->locate(booked);
    if (TFLlistes* lists = TFLlistes::shown())
        lists->reload();
}
