#pragma once

#include "agenda/book/State.h"

#include <QDate>

#include <optional>

namespace db {
class Connection;
}

/// How an appointment becomes a visit. The chart and the front desk both go through here.
namespace chart {

struct AppointmentVisit {
    int visit = 0;
    QDate date;
    bool created = false;
};

/// The appointment's visit, if it has one. It takes no lock and changes nothing.
std::optional<AppointmentVisit> findVisit(db::Connection& db, int cita);

/// The appointment's one visit, under its lock: created if need be, else given the appointment's patient and
/// professional unless it has been charged. Throws RecordBusy.
AppointmentVisit ensureVisit(db::Connection& db, int cita);

/// ensureVisit for a window. While another user holds the lock it says so, and then gives the visit as it is if there
/// is one, or offers to try again. Nothing when the user gives up.
std::optional<AppointmentVisit> GeneraVisita(db::Connection& db, int cita);

/// Writes the state on every row of the appointment.
void setVisitState(db::Connection& db, int cita, agenda::State state);

/// Visited when the visit holds data; else what its appointment was before being opened.
agenda::State stateFromVisit(db::Connection& db, int visit);

/// Gives the visit's appointment the state that follows from the visit.
void settleVisitState(db::Connection& db, int visit);

/// The choices of the quick-processing dialog, in its order.
enum class QuickAction { Process, Absent, Waiting, Confirm, Pending };

enum class QuickOutcome {
    Done,
    VisitCreated,  ///< an empty visit was made, remarked "Visitado"
    VisitHasData,  ///< the appointment was left visited, whatever was asked
};

/// Changes an appointment without opening its visit. Throws RecordBusy.
QuickOutcome quickProcess(db::Connection& db, int cita, QuickAction action);

}  // namespace chart
